# The per-build ad settings: read from a settings file, each overridable with -D<NAME>=<value>,
# and compiled in as "config/AdSettings.h" (in the build tree) for the targets that ask for it.
set(FS_AD_SETTINGS_FILE "${PROJECT_SOURCE_DIR}/config/ad-settings.cmake"
    CACHE FILEPATH "The file that gives the per-build ad settings")

set(fs_ad_setting_names
    FS_AD_INTERSTITIAL_UNIT
    FS_AD_BANNER_UNIT
    FS_AD_REWARDED_INTERSTITIAL_UNIT
    FS_AD_TEST_DEVICE
    FS_REWARDED_VIDEO_GAME_ID
    FS_REWARDED_VIDEO_PLACEMENT
    FS_PRIVACY_POLICY_URL)

# A -D value lives in the cache; the file's value is only the default for what is not given.
foreach(name IN LISTS fs_ad_setting_names)
  if(DEFINED CACHE{${name}})
    set(fs_override_${name} "$CACHE{${name}}")
  endif()
endforeach()
include(${FS_AD_SETTINGS_FILE})
foreach(name IN LISTS fs_ad_setting_names)
  if(DEFINED fs_override_${name})
    set(${name} "${fs_override_${name}}")
  endif()
  if(NOT DEFINED ${name} OR "${${name}}" STREQUAL "")
    message(FATAL_ERROR "${FS_AD_SETTINGS_FILE} gives no value for ${name}")
  endif()
  # The values become C++ string literals as they are.
  if("${${name}}" MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "${name} may not contain quotes, backslashes or line breaks")
  endif()
endforeach()

set(FS_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file(${PROJECT_SOURCE_DIR}/config/AdSettings.h.in
               ${FS_GENERATED_DIR}/config/AdSettings.h @ONLY)

function(fs_use_ad_settings target)
  target_include_directories(${target} PUBLIC ${FS_GENERATED_DIR})
endfunction()
