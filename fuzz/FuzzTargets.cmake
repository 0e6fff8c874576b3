# The fuzz targets, as name:source pairs. Read by fuzz/CMakeLists.txt (the
# libFuzzer programs) and by tests/engine/io (corpus replay in the test build).
set(FUZZ_TARGETS jpeg:JpegFuzz png:PngFuzz json_record:JsonRecordFuzz base64:Base64Fuzz profile:ProfileFuzz)
set(FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
