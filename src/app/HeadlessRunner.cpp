/*
 * Steps a session without drawing, at a fixed 1/60 s of time per frame, until one of three loops
 * is done: the autoplay bot's levels, the courtyard bot's show, or a plain count of frames. The
 * bots act through the same scripted input the session was built on, so a loop calls the bot's
 * beforeFrame() before the frame that is to use that input. The exit code is 0 when the loop gets
 * to its end and 1 when a bot is stuck, and the preferences are flushed in both cases.
 */
#include "app/HeadlessRunner.h"

#include <cstdint>
#include <cstdio>
#include <iostream>

#include <unistd.h>

#include "app/AutoplayBot.h"
#include "app/CourtyardBot.h"
#include "app/DesktopDevice.h"
#include "app/FrameLog.h"
#include "app/LogOutput.h"
#include "app/RunSetup.h"
#include "app/Session.h"
#include "app/SoundWorkers.h"
#include "content/audio/SoundBank.h"
#include "engine/app/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// One step of the game, recorded in the frame log.
void runFrame(Session& session, FrameLog& frameLog) {
  // The clock starts here, after the bot has queued its input, so the bot's own work is not
  // counted as the frame's.
  const FrameLog::Clock::time_point start = FrameLog::Clock::now();
  session.runOneFrame(kFrameSeconds);
  const engine::Engine& engine = session.engine();
  frameLog.record(start, FrameLog::Clock::now(), engine.time().time(),
                  engine.scenes().activeBuildIndex());
}

// The bot plays until it has completed the levels asked for, or a level runs out of time.
int runAutoplay(Session& session, engine::ScriptedInput& input, FrameLog& frameLog,
                const Options& options, std::ostream& out, std::ostream& err) {
  AutoplayBot bot(session.engine(), input, rewardChoice(options));
  const auto levels = static_cast<int>(*options.levels);
  // The bar redraws itself with a carriage return, which only makes sense on a terminal; in a file
  // the redraws would pile up.
  const bool progress = isatty(STDERR_FILENO) == 1;
  bot.onLevel = [&](const LevelReport& report) {
    out << formatReport(report) << std::endl;
    if (progress) {
      constexpr int kWidth = 30;
      // Multiplying before dividing keeps the integer division useful: level 3 of 10 gives 3 * 30
      // / 10 = 9 filled cells and 21 dots, where 3 / 10 first would give 0.
      const int filled = report.level * kWidth / levels;
      err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
          << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << report.level
          << "/" << levels << (report.level == levels ? "\n" : "") << std::flush;
    }
  };
  while (bot.levelsCompleted() < levels) {
    if (bot.timedOut()) {
      // The unfinished bar has no newline yet, so this keeps the message off its line.
      if (progress) err << '\n';
      err << "firecracker: " << bot.stuck() << '\n';
      return 1;
    }
    bot.beforeFrame();
    runFrame(session, frameLog);
  }
  return 0;
}

// The courtyard's bot sets up its show, lights it and waits until every cracker has gone off.
int runCourtyard(Session& session, engine::ScriptedInput& input, FrameLog& frameLog,
                 const Options& options, std::ostream& out, std::ostream& err) {
  // The bot draws its places from the session's seed, so the same seed gives it the same draws.
  CourtyardBot bot(session.engine(), input, static_cast<int>(*options.courtyard), session.seed());
  bot.onCracker = [&](const CourtyardReport& report) { out << formatReport(report) << '\n'; };
  while (!bot.finished()) {
    if (bot.failed()) {
      err << "firecracker: " << bot.stuck() << '\n';
      return 1;
    }
    bot.beforeFrame();
    runFrame(session, frameLog);
  }
  // The reports come together at the show's end, so one flush replaces the flush per line that
  // autoplay does.
  out << std::flush;
  return 0;
}

}  // namespace

int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  engine::Log log;
  log.setSink(stderrSink(err, chosenLogLevel(options, isatty(STDERR_FILENO) == 1)));
  return reportingRunFaults(err, [&] {
    SoundWorkers sounds(content::sharedSoundBank());
    DesktopDevice device(preferencesPath(options), log);
    engine::ScriptedInput input;  // headless: only the autoplay bot touches the screen
    engine::NullHaptics haptics;  // headless: no controller to rumble
    // The session is declared after the device, input and haptics it is given, so it is destroyed
    // before them.
    Session session(device.with(input, haptics), {.seed = chosenSeed(options),
                                                  .logSink = log.sink(),
                                                  .recordTo = options.recordPath.value_or(""),
                                                  .drawn = false});
    engine::Engine& engine = session.engine();
    FrameLog frameLog(engine.log());

    if (options.autoplay) {
      configureAutoplay(options, device.ads(), device.services());
      const int code = runAutoplay(session, input, frameLog, options, out, err);
      session.store().flush();
      session.endRecording();
      return code;
    }
    if (options.courtyard) {
      const int code = runCourtyard(session, input, frameLog, options, out, err);
      session.store().flush();
      return code;
    }
    const std::uint64_t frames = *options.frames;
    std::uint64_t ran = 0;
    // The game itself may ask to quit early, which is why the summary prints the frames that ran,
    // not the number asked for.
    while (ran < frames && !engine.app().quitRequested()) {
      runFrame(session, frameLog);
      ++ran;
    }
    // Quitting is the moment the store makes everything durable.
    session.store().flush();
    session.endRecording();
    out << "firecracker: ran " << ran << " frames (" << engine.time().time()
        << " s of game time) with seed " << session.seed() << '\n';
    return 0;
  });
}

}  // namespace app
