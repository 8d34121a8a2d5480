# The manifest test runs the generator again (determinism) besides reading its tree.
add_dependencies(${target} nursery-artgen)
