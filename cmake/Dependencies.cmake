# Every dependency is a Debian package; scripts/packages.txt lists them for ./play and ./test.
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
if(FS_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
