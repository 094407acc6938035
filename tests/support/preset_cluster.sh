# Sourced by the picture scripts of the world dialog, not run.

# preset_cluster <cluster folder>
# A remembered cluster whose forest names a preset of the tests' game scripts (more spiders, long
# autumns) and sets short winters over it.
preset_cluster() {
  mkdir -p "$1/Master"
  printf '[GAMEPLAY]\r\nmax_players = 12\r\n' >"$1/cluster.ini"
  printf 'return {\n  override_enabled = true,\n  preset = "SURVIVAL_DEFAULT_PLUS",\n  overrides = { winter = "shortseason" },\n}\n' \
    >"$1/Master/worldgenoverride.lua"
}
