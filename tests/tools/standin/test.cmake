# The stand-in tests also run the stand-in program.
add_dependencies(${target} nursery-standin)
