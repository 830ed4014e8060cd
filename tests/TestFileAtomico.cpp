#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CartellaDiProva.h"
#include "FileAtomico.h"

// The calls that put a file on disk, in the order the writer makes them: this test
// links with --wrap=fsync and --wrap=rename (tests/CMakeLists.txt), so that the order
// of the syncs and the rename, which no file shows afterwards, can be seen.
extern "C" int __real_fsync(int descrittore);
extern "C" int __real_rename(const char* vecchio, const char* nuovo);

namespace {

std::vector<std::string>& Chiamate()
{
    static std::vector<std::string> chiamate;
    return chiamate;
}

} // namespace

extern "C" int __wrap_fsync(int descrittore)
{
    struct stat stato {};
    const bool cartella = ::fstat(descrittore, &stato) == 0 && S_ISDIR(stato.st_mode);
    Chiamate().push_back(cartella ? "fsync cartella" : "fsync file");
    return __real_fsync(descrittore);
}

extern "C" int __wrap_rename(const char* vecchio, const char* nuovo)
{
    Chiamate().push_back("rename");
    return __real_rename(vecchio, nuovo);
}

namespace {

// A name is written where it leads: a descriptor already open (as /dev/stdout is) is
// written through, after what it took before, and the file behind it stays the same
// file; a 250-byte name is written, though the new file beside it would be longer
// still whatever the process number. A new file is on disk before it takes the name,
// and the folder is synced after the rename, so that the name is on disk too. A hidden
// file that another program left under the name the new file would take is neither
// reused nor touched.
TEST_F(FileSpeciali, WritesWhereTheNameLeads)
{
    const int aggiunta = ::open(Percorso("vecchio.csv").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const int troncato = ::open(Percorso("uscita.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_NE(aggiunta, -1);
    ASSERT_NE(troncato, -1);
    ASSERT_EQ(::write(troncato, "tabella\n", 8), 8);
    // Plain letters where the new file's name is cut, so that no character's width
    // moves the cut by a byte.
    std::string lungo;
    while (lungo.size() < 240)
        lungo += "è";
    lungo += "abcdefghij";
    ASSERT_EQ(lungo.size(), 250u);
    const std::vector<std::string> suDisco{"fsync file", "rename", "fsync cartella"};
    const auto estraneo = ".conti.csv." + std::to_string(::getpid()) + ".0";
    const struct {
        std::string nome;
        std::string file;      // in the folder
        std::string lasciato;  // a hidden file left in the folder beforehand, or empty
        std::string atteso;
        std::vector<std::string> chiamate;
    } casi[] = {
        {"/dev/fd/" + std::to_string(aggiunta), "vecchio.csv", "", "vecchionuovo", {}},
        {"/proc/self/fd/" + std::to_string(troncato), "uscita.txt", "", "tabella\nnuovo", {}},
        {Percorso(lungo), lungo, "", "nuovo", suDisco},
        {Percorso("conti.csv"), "conti.csv", estraneo, "nuovo", suDisco},
    };
    const std::string daAltri = "di un altro programma, più lungo di nuovo";
    for (const auto& caso : casi) {
        if (!caso.lasciato.empty())
            std::ofstream(Percorso(caso.lasciato)) << daAltri;
        struct stat prima {};
        const bool cera = ::stat(Percorso(caso.file).c_str(), &prima) == 0;
        Chiamate().clear();
        TFileAtomico file(caso.nome);
        ASSERT_EQ(file.Errore(), "") << caso.nome;
        EXPECT_TRUE(file.Conferma("nuovo")) << file.Errore();
        EXPECT_EQ(Chiamate(), caso.chiamate) << caso.nome;
        EXPECT_EQ(Leggi(Percorso(caso.file)), caso.atteso) << caso.nome;
        if (!caso.lasciato.empty()) {
            EXPECT_EQ(Leggi(Percorso(caso.lasciato)), daAltri) << caso.nome;
        }
        struct stat dopo {};
        ASSERT_EQ(::stat(Percorso(caso.file).c_str(), &dopo), 0) << caso.nome;
        if (cera) {
            EXPECT_EQ(dopo.st_ino, prima.st_ino) << caso.nome;
        }
    }
    ::close(aggiunta);
    ::close(troncato);
    EXPECT_EQ(std::filesystem::status(Percorso("vecchio.csv")).permissions(), std::filesystem::perms(0640));
    std::vector<std::string> nascosti;
    for (const auto& nome : Contenuto()) {
        if (nome[0] == '.')
            nascosti.push_back(nome);
    }
    EXPECT_EQ(nascosti, std::vector<std::string>{estraneo});
}

// A link is written through, relative to its own folder, and stays a link; the file
// it names keeps its permissions; a link to a name not there yet makes that file.
TEST_F(FileSpeciali, WritesThroughSymbolicLinks)
{
    std::filesystem::create_symlink("../creato.csv", Percorso("sotto/giu"));
    for (const auto& [nome, contenuto] : {std::pair{"collegamento", "nuovo"}, std::pair{"sotto/giu", "creato"}}) {
        TFileAtomico file(Percorso(nome));
        ASSERT_EQ(file.Errore(), "");
        ASSERT_TRUE(file.Conferma(contenuto)) << file.Errore();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(Percorso("collegamento")));
    EXPECT_TRUE(std::filesystem::is_symlink(Percorso("sotto/giu")));
    EXPECT_EQ(Leggi(Percorso("vecchio.csv")), "nuovo");
    EXPECT_EQ(Leggi(Percorso("creato.csv")), "creato");
    EXPECT_EQ(std::filesystem::status(Percorso("vecchio.csv")).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(Contenuto(), (std::vector<std::string>{"ciclo1", "ciclo2", "collegamento", "creato.csv", "fifo",
                                                     "presa", "rotto", "sotto", "vecchio.csv"}));
}

// A FIFO with a reader and a device are written in place, never replaced; a device
// that refuses the data is told with the reason.
TEST_F(FileSpeciali, WritesIntoFifosAndDevices)
{
    const int lettore = ::open(Percorso("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_NE(lettore, -1);
    {
        TFileAtomico fifo(Percorso("fifo"));
        ASSERT_EQ(fifo.Errore(), "");
        EXPECT_TRUE(fifo.Conferma("letto")) << fifo.Errore();
    }
    std::array<char, 16> letto{};
    EXPECT_EQ(::read(lettore, letto.data(), letto.size()), 5);
    ::close(lettore);
    EXPECT_EQ(std::string(letto.data()), "letto");
    EXPECT_TRUE(std::filesystem::is_fifo(Percorso("fifo")));

    TFileAtomico nulla("/dev/null");
    EXPECT_TRUE(nulla.Conferma("niente")) << nulla.Errore();
    TFileAtomico pieno("/dev/full");
    ASSERT_EQ(pieno.Errore(), "");
    EXPECT_FALSE(pieno.Conferma("troppo"));
    EXPECT_EQ(pieno.Errore(), "Impossibile scrivere il file \"/dev/full\": spazio esaurito");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// A FIFO whose reader takes its time gets the whole chart, more than the pipe holds:
// the writes wait for the reader.
TEST_F(FileSpeciali, WaitsForALateReader)
{
    const int lettore = ::open(Percorso("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_NE(lettore, -1);
    std::string letto;
    std::thread lettura([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::fcntl(lettore, F_SETFL, ::fcntl(lettore, F_GETFL) & ~O_NONBLOCK);
        std::array<char, 4096> blocco{};
        for (ssize_t n; (n = ::read(lettore, blocco.data(), blocco.size())) > 0;)
            letto.append(blocco.data(), static_cast<std::size_t>(n));
    });
    const std::string grafico(200 * 1024, 'P');
    {
        TFileAtomico fifo(Percorso("fifo"));
        EXPECT_EQ(fifo.Errore(), "");
        EXPECT_TRUE(fifo.Conferma(grafico)) << fifo.Errore();
    }  // closed, even after a failure: the reader sees the end
    lettura.join();
    ::close(lettore);
    EXPECT_EQ(letto.size(), grafico.size());
}

} // namespace
