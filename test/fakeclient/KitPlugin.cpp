// The stand-in kit's plugin (kit/plugins/chacha.dll), loaded by the kit's
// client at attach time: it imports fbclient.dll, which lies in the kit's
// root, one folder above it, as a Firebird plugin does.
extern "C" __declspec(dllimport) void* fb_get_master_interface();

// What the client calls: the master interface of the fbclient.dll that the
// system bound this plugin to.
extern "C" __declspec(dllexport) void* firebird_plugin() { return fb_get_master_interface(); }
