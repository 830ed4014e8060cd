#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Folders for the tests that write files: the writer's own, and the terminal's that
// name files.

// A folder of its own for each test, gone afterwards; a new name each time, since
// other runs of these tests may share the machine.
class CartellaDiProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto modello = (std::filesystem::temp_directory_path()
                        / ("numerello-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                           + "-XXXXXX"))
                           .string();
        ASSERT_NE(::mkdtemp(modello.data()), nullptr);
        cartella_ = modello;
    }
    void TearDown() override { std::filesystem::remove_all(cartella_); }

    std::string Percorso(const std::string& nome) const { return (cartella_ / nome).string(); }
    std::vector<std::string> Contenuto() const
    {
        std::vector<std::string> nomi;
        for (const auto& voce : std::filesystem::directory_iterator(cartella_))
            nomi.push_back(voce.path().filename().string());
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }
    static std::string Leggi(const std::string& percorso)
    {
        std::ifstream file(percorso, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    std::filesystem::path cartella_;
};

// Beside the folder's own files: an old table, a link to it, a FIFO, a socket, a loop
// of links, a link into a missing folder, a subfolder.
class FileSpeciali : public CartellaDiProva {
protected:
    void SetUp() override
    {
        CartellaDiProva::SetUp();
        if (HasFatalFailure())
            return;
        std::ofstream(Percorso("vecchio.csv")) << "vecchio";
        std::filesystem::permissions(Percorso("vecchio.csv"), std::filesystem::perms(0640));
        std::filesystem::create_symlink("vecchio.csv", Percorso("collegamento"));
        ASSERT_EQ(::mkfifo(Percorso("fifo").c_str(), 0644), 0);
        std::filesystem::create_symlink("ciclo2", Percorso("ciclo1"));
        std::filesystem::create_symlink("ciclo1", Percorso("ciclo2"));
        std::filesystem::create_symlink("manca/x.csv", Percorso("rotto"));
        std::filesystem::create_directory(Percorso("sotto"));
        const int presa = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_NE(presa, -1);
        sockaddr_un indirizzo{};
        indirizzo.sun_family = AF_UNIX;
        const auto nome = Percorso("presa");
        ASSERT_LT(nome.size(), sizeof indirizzo.sun_path);
        nome.copy(indirizzo.sun_path, nome.size());
        ASSERT_EQ(::bind(presa, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo), 0);
        ::close(presa);
    }

    // Every name with its kind, and what a file or link holds.
    std::string Fotografia() const
    {
        std::string foto;
        for (const auto& voce : std::filesystem::recursive_directory_iterator(cartella_)) {
            const auto stato = voce.symlink_status();
            foto += voce.path().lexically_relative(cartella_).string() + ' '
                    + std::to_string(static_cast<int>(stato.type())) + ' '
                    + std::to_string(static_cast<unsigned>(stato.permissions())) + ' ';
            if (std::filesystem::is_symlink(stato))
                foto += std::filesystem::read_symlink(voce.path()).string();
            else if (std::filesystem::is_regular_file(stato))
                foto += Leggi(voce.path().string());
            foto += '\n';
        }
        return foto;
    }
};
