# Everything that knows the operating system below the window: folders, names, randomness,
# CUPS and sockets. Commands reach the system only through this library.
file(GLOB MORVEL_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shell/src/platform/*.cpp)
add_library(morvel_platform STATIC ${MORVEL_PLATFORM_SOURCES})
morvel_warnings(morvel_platform)
target_include_directories(morvel_platform PUBLIC ${CMAKE_SOURCE_DIR}/shell/src ${CUPS_INCLUDE_DIR})
target_link_libraries(morvel_platform PUBLIC ${CUPS_LIBRARY} Threads::Threads)
