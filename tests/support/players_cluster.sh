# Sourced by the picture scripts of the players dialog, not run.

# players_cluster <cluster folder>
# A remembered cluster with a few admins, a whitelist holding a line that is no Klei ID, bans, and
# places kept for the whitelist.
players_cluster() {
  mkdir -p "$1"
  printf '[GAMEPLAY]\r\nmax_players = 12\r\n\r\n[NETWORK]\r\ncluster_name = 老朋友\r\nwhitelist_slots = 2\r\n' >"$1/cluster.ini"
  printf 'KU_Ab12Cd34\nKU_x9Y8z7W6\n' >"$1/adminlist.txt"
  printf 'KU_Friend01\n好友小王\nKU_Friend02\n' >"$1/whitelist.txt"
  printf 'KU_Griefer1\r\nKU_Griefer2\r\nKU_Spam3333\r\n' >"$1/blocklist.txt"
}
