# The service tests drive the game through the harness and talk to the local stand-in server.
target_link_libraries(${target} PRIVATE nursery_harness)
