# The per-build ad and privacy settings of the game. A build overrides any of them with
# -D<NAME>=<value> at configure time, or points FS_AD_SETTINGS_FILE at a file of its own.
# These defaults are for local builds, where both ad networks are simulated.
set(FS_AD_INTERSTITIAL_UNIT "local-interstitial-unit")
set(FS_AD_BANNER_UNIT "local-banner-unit")
set(FS_AD_REWARDED_INTERSTITIAL_UNIT "local-rewarded-interstitial-unit")
set(FS_AD_TEST_DEVICE "local-test-device")
set(FS_REWARDED_VIDEO_GAME_ID "0000000")
set(FS_REWARDED_VIDEO_PLACEMENT "Rewarded_Android")
set(FS_PRIVACY_POLICY_URL "https://example.com/firecracker-square/privacy")
