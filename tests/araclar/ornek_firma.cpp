// ornek_firma <veri kökü>: writes the test company ORNEK (one bank account,
// a small chart of accounts and an April 2026 statement) under <veri kökü>/Firmalar.
#include "destek/firma_kurucu.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using test_destek::FirmaKurucu;

// Turns one folder argument into a small fixed company: the argument is checked first, then the
// data root is made, and one builder object writes the title, the rules, the chart of accounts and
// the statement in turn. The data is all literal, so the account codes in the rules and in the
// chart have to be kept in step by hand.
int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList arg = uygulama.arguments().mid(1);
    // Exactly one argument is accepted; with none or several the program ends with 2 before it
    // touches the disk.
    if (arg.size() != 1) {
        std::fputs("Kullanım: ornek_firma <veri kökü>\n", stderr);
        return 2;
    }
    QDir().mkpath(arg[0]);
    // A relative argument is resolved against the working directory here, so the builder gets an
    // absolute root.
    FirmaKurucu f(QDir(arg[0]).absolutePath(), QStringLiteral("ORNEK"));
    f.unvan_yaz(QStringLiteral("ÖRNEK TİCARET LİMİTED ŞİRKETİ"));
    // Both codes passed here, 102.01.001 and 120.99.999, are also rows of the chart below; change
    // them in both places.
    f.kural_yaz(FirmaKurucu::ana_kural(QStringLiteral("102.01.001"),
                                       QStringLiteral("Ziraat Bankası - TR33 0001 0012 3456 7890 1234 56"),
                                       QStringLiteral("120.99.999")));
    f.plan_yaz({
        {QStringLiteral("102"), QStringLiteral("BANKALAR")},
        {QStringLiteral("102.01"), QStringLiteral("VADESİZ MEVDUAT")},
        {QStringLiteral("102.01.001"), QStringLiteral("ZİRAAT BANKASI TL")},
        {QStringLiteral("120"), QStringLiteral("ALICILAR")},
        {QStringLiteral("120.01.001"), QStringLiteral("ANADOLU GIDA PAZARLAMA A.Ş.")},
        {QStringLiteral("120.01.002"), QStringLiteral("KARADENİZ YAPI MALZEMELERİ LTD.")},
        {QStringLiteral("120.99.999"), QStringLiteral("BEKLEYEN HAREKETLER")},
        {QStringLiteral("320"), QStringLiteral("SATICILAR")},
        {QStringLiteral("320.01.001"), QStringLiteral("EGE AMBALAJ SANAYİ A.Ş.")},
        {QStringLiteral("320.01.002"), QStringLiteral("MARMARA LOJİSTİK TAŞIMACILIK")},
        {QStringLiteral("360"), QStringLiteral("ÖDENECEK VERGİ VE FONLAR")},
        {QStringLiteral("360.01.001"), QStringLiteral("ÖDENECEK KDV")},
        {QStringLiteral("770"), QStringLiteral("GENEL YÖNETİM GİDERLERİ")},
        {QStringLiteral("770.01.001"), QStringLiteral("KİRA GİDERLERİ")},
        {QStringLiteral("780"), QStringLiteral("FİNANSMAN GİDERLERİ")},
        {QStringLiteral("780.01.001"), QStringLiteral("BANKA MASRAFLARI")},
    });
    // Rows are in date order, and the sign gives the direction: money in is positive, money out
    // negative. Added to 25000.0, the first row gives 43500.00, the second 36249.60 and the last
    // 27805.35.
    f.ekstre_yaz(FirmaKurucu::zincir(25000.0, {
        {QDate(2026, 4, 2), QStringLiteral("GELEN EFT ANADOLU GIDA PAZARLAMA A.Ş. FATURA ÖDEMESİ"), 18500.0},
        {QDate(2026, 4, 3), QStringLiteral("GİDEN EFT EGE AMBALAJ SANAYİ A.Ş. MART FATURASI"), -7250.40},
        {QDate(2026, 4, 6), QStringLiteral("EFT ÜCRETİ"), -8.50},
        {QDate(2026, 4, 8), QStringLiteral("KİRA ÖDEMESİ NİSAN 2026"), -12000.0},
        {QDate(2026, 4, 14), QStringLiteral("GELEN HAVALE KARADENİZ YAPI MALZEMELERİ LTD"), 9400.0},
        {QDate(2026, 4, 20), QStringLiteral("GİDEN EFT MARMARA LOJİSTİK TAŞIMACILIK NAKLİYE"), -3125.75},
        {QDate(2026, 4, 24), QStringLiteral("VERGİ ÖDEMESİ KDV MART 2026"), -4210.0},
        {QDate(2026, 4, 28), QStringLiteral("TANIMSIZ GELEN HAVALE"), 1500.0},
    }));
    std::printf("Örnek firma yazıldı: %s\n", qPrintable(QDir::toNativeSeparators(f.dizin())));
    return 0;
}
