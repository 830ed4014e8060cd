#include <QCoreApplication>

#include <gtest/gtest.h>

// Qt loads its SQL drivers as plugins, which needs an application object; no
// display is involved.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication applicazione(argc, argv);
    return RUN_ALL_TESTS();
}
