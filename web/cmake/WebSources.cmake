# The browser build's sources: platform/nav/web stands in for the files that
# call Debian's Recast/Detour.
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX
  ".*/platform/nav/(NavMeshData|NavCrowd|NavTileVoxelizer|NavMeshWorldQueries)\\.cpp$")
