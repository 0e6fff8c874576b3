# The fuzz targets, as name:source pairs. Read by fuzz/CMakeLists.txt (the
# libFuzzer programs) and by tests/engine/io (corpus replay in the test build).
set(FUZZ_TARGETS jpeg:JpegFuzz png:PngFuzz json_record:JsonRecordFuzz base64:Base64Fuzz profile:ProfileFuzz
    ias_feed:IasFeedFuzz ias_state:IasStateFuzz)
set(FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
# Targets whose decoder lives outside engine/io bring its sources along.
set(FUZZ_EXTRA_SOURCES_ias_feed ${CMAKE_CURRENT_LIST_DIR}/../game/ads/IAS_Feed.cpp)
set(FUZZ_EXTRA_SOURCES_ias_state ${CMAKE_CURRENT_LIST_DIR}/../game/ads/IAS_StateCodec.cpp ${CMAKE_CURRENT_LIST_DIR}/../game/ads/IAS_Feed.cpp)
