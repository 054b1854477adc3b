# find_package(Tabulon) gives Tabulon::gridcast, ::glyphpull, ::inkwell, ::pagewalker,
# ::sheetbridge and ::bookwright.
include(CMakeFindDependencyMacro)
find_dependency(ICU COMPONENTS uc)
include(${CMAKE_CURRENT_LIST_DIR}/TabulonTargets.cmake)
