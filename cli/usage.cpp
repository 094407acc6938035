#include "cli/usage.h"

Text UsageText() {
  return "Usage:\n"
         "  tamberlode-cli mods     [--client DIR]\n"
         "  tamberlode-cli generate [--client DIR] [--server DIR] [--token TEXT] [--name TEXT]\n"
         "                          [--description TEXT] [--password TEXT] [--max-players N]\n"
         "                          [--pvp] [--console] [--mode survival|wilderness|endless]\n"
         "                          [--mod NUMBER]... [--no-documents-copy] [--quiet]\n"
         "  tamberlode-cli --help | --version\n"
         "\n"
         "Commands:\n"
         "  mods      list the mods the window lists: number, name and path, tab-separated\n"
         "  generate  copy the ticked mods to the server and write the cluster MyDediServer\n"
         "\n"
         "Options:\n"
         "  --client DIR         the game client's root folder (default: key 1 of tamberlode.ini)\n"
         "  --server DIR         the dedicated server's root folder (default: key 2 of "
         "tamberlode.ini)\n"
         "  --token TEXT         the cluster token\n"
         "  --name TEXT          the server's name\n"
         "  --description TEXT   the server's description\n"
         "  --password TEXT      the server's password\n"
         "  --max-players N      6, 12, 24, 36, 48 or 64 (default 12)\n"
         "  --pvp                player versus player\n"
         "  --console            allow console commands\n"
         "  --mode MODE          survival, wilderness or endless (default survival)\n"
         "  --mod NUMBER         tick the mod of that row of the mods command; repeatable\n"
         "  --no-documents-copy  leave the cluster beside the program only\n"
         "  --quiet              no progress line on standard error while the mods are copied\n"
         "  --help               show this text\n"
         "  --version            show the program's version\n"
         "\n"
         "Folders not given come from tamberlode.ini beside the program; given ones are not "
         "saved.\n"
         "Texts are UTF-8 (a Windows console shows the characters themselves).\n"
         "Exit status: 0 done, 1 a copy or write failed or the output could not be written,\n"
         "2 bad input (nothing is written).\n";
}

Text VersionText() {
  return "tamberlode-cli " TAMBERLODE_VERSION "\n";
}
