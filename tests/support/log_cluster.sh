# Sourced by the picture scripts of the server's logs, not run.

# log_mods <mods folder>
# Two mods every player needs, in the client's mods folder.
log_mods() {
  mkdir -p "$1/workshop-111" "$1/workshop-333"
  printf 'name = "Health Info"\nversion = "1.2"\nall_clients_require_mod = true\n' \
    >"$1/workshop-111/modinfo.lua"
  printf 'name = "API Library"\nversion = "0.9"\nall_clients_require_mod = true\n' \
    >"$1/workshop-333/modinfo.lua"
}

# log_cluster <cluster folder>
# The server's cluster, enabling both mods: Master's last run failed in Health Info's own code
# after an earlier run that went well, and Caves never ran.
log_cluster() {
  mkdir -p "$1/Master"
  printf '[GAMEPLAY]\r\nmax_players = 6\r\n\r\n[NETWORK]\r\ncluster_name = 老朋友\r\n' >"$1/cluster.ini"
  printf 'return {\n  ["workshop-111"] = { enabled = true },\n  ["workshop-333"] = { enabled = true },\n}\n' \
    >"$1/Master/modoverrides.lua"
  cat >"$1/Master/server_log.txt" <<'LOG'
[00:00:00]: About to start a shard with these settings:
[00:00:05]: Sim paused
[00:00:00]: Starting Up
[00:00:00]: Don't Starve Together: 638228 WIN32_RAIL
[00:00:00]: Command Line Arguments: -console -cluster MyDediServer -shard Master
[00:00:01]: About to start a shard with these settings:
[00:00:01]:   ServerName: 老朋友
[00:00:02]: modoverrides.lua enabling workshop-111
[00:00:02]: modoverrides.lua enabling workshop-333
[00:00:02]: Loading mod: workshop-111 (Health Info) Version:1.2
[00:00:02]: Loading mod: workshop-333 (API Library) Version:0.9
[00:00:03]: [string "../mods/workshop-111/modmain.lua"]:12: attempt to index a nil value (global 'TheWorld')
[00:00:03]: LUA ERROR stack traceback:
    ../mods/workshop-111/modmain.lua:12 in (main) chunk
    =[C]:-1 in (global) pcall
    scripts/mods.lua:170 in (global) RunInEnvironment
[00:00:03]: Mod: workshop-111 (Health Info)	  Error loading mod!
LOG
}
