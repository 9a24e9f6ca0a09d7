#pragma once
// A folder of a DFS namespace, as the workstation's DFS client knows it: the
// namespace's entry (its root or a link) that holds the folder, and the file
// servers' shares (targets) it is served from. Its universal name names the
// namespace (a domain, a namespace server), never the machine behind it.
#include <string>
#include <vector>

namespace nettest {

struct DfsTarget {
    std::string Server;   // "FS02"
    std::string Share;    // "Appli", or "Appli\Sous-dossier" for a target below a share
    bool Active = false;  // the one the client uses now
};

struct DfsEntry {
    std::string Path;  // "\\corp.example\Partages\Appli"
    std::vector<DfsTarget> Targets;
};

}  // namespace nettest
