#pragma once

#include <cstddef>
#include <optional>
#include <string>

// What TFileAtomico asks of a path before it writes: its folder, where its links lead,
// whether it names a descriptor already open. Each leaves errno set when it fails.

// The folder of percorso; "." for a bare name.
std::string CartellaDi(const std::string& percorso);

// Where the symbolic link percorso points, taken from the link's own folder; none,
// with errno, when it cannot be read.
std::optional<std::string> Collegato(const std::string& percorso);

// percorso, followed along symbolic links to a name that is not there yet; empty, with
// errno, when the way is broken.
std::string FinoAlNuovo(std::string percorso);

// percorso with every link, "." and ".." resolved; none, with errno, when it cannot be.
std::optional<std::string> Reale(const std::string& percorso);

// The descriptor of this process that percorso names, "-" being standard output; none
// for any other name. A name in /proc/self/fd, reached however (/dev/stdout, /dev/fd/N,
// a link to them), stands for a file already open, which a rename would not write but
// throw away.
std::optional<int> DescrittoreNominato(const std::string& percorso);

// nome cut to at most massimo bytes, never within a character of UTF-8.
std::string Accorciato(const std::string& nome, std::size_t massimo);
