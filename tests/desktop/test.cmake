# The clean-end tests run the real program.
add_dependencies(${target} nursery)
