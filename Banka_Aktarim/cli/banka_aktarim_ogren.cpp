// banka_aktarim_ogren <FIRMA> [--sor | --excel | --liste | --unut <NO|METİN>]: learning from the
// movements the bank run left on the default account (main account of the company).
#include "Altyapi/cikti.h"
#include "Altyapi/motor_durdu.h"
#include "Banka_Aktarim/ortak.h"
#include "Fis_Ortak/komut.h"
#include "Banka_Aktarim/ogren.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

using namespace banka_aktarim;

namespace {

const char* const KULLANIM =
    "Kullanım: banka_aktarim_ogren <FIRMA> [--sor | --excel | --liste | --unut <NO|METİN>]";

// The prompt goes to standard output without a line break; one line is read from standard input.
std::optional<QString> stdin_sor(const QString& istem) {
    const QByteArray b = istem.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
    std::string satir;
    if (!std::getline(std::cin, satir)) {
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return std::nullopt;
    }
    return QString::fromUtf8(satir.c_str());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList arg = uygulama.arguments().mid(1);
    const altyapi::Cikti hata = altyapi::Cikti::standart_hata();

    // The argument after --unut is always its target, never the company or a command.
    QString firma;
    bool sor = false, excel = false, liste = false, unut = false;
    std::optional<QString> hedef;
    for (int i = 0; i < arg.size(); ++i) {
        const QString& a = arg[i];
        if (a == QLatin1String("--unut")) {
            unut = true;
            if (i + 1 < arg.size() && !hedef) hedef = arg[++i];
            else if (i + 1 < arg.size()) ++i;
        } else if (a == QLatin1String("--sor")) {
            sor = true;
        } else if (a == QLatin1String("--excel")) {
            excel = true;
        } else if (a == QLatin1String("--liste")) {
            liste = true;
        } else if (!a.startsWith(QLatin1String("--")) && firma.isEmpty()) {
            firma = a;
        }
    }
    if (firma.trimmed().isEmpty()) {
        hata(QString::fromUtf8(KULLANIM));
        return CIKIS_KULLANIM;
    }
    const altyapi::Cikti cikti = altyapi::Cikti::standart();
    // Asking, learning from the workbook and forgetting write the learned records; the
    // analysis and the listing only read.
    const bool yazar = sor || excel || (!liste && unut);
    return firma_komutu_calistir(
        firma, yazar ? FirmaIsi::Yazar : FirmaIsi::Okur,
        [&](const QString&) {
            if (!sor && !excel && !liste && unut && !hedef)
                throw altyapi::MotorDurdu(QStringLiteral("HATA: --unut bir numara ya da metin ister (--liste ile bakın)"));
            ogren::Baglam C = ogren::baglam(firma);
            if (sor) ogren::sorarak(C, stdin_sor, cikti);
            else if (excel) ogren::excelden(C, cikti);
            else if (liste) ogren::listele(C, cikti);
            else if (unut) ogren::unut(C, *hedef, cikti);
            else ogren::analiz(C, cikti);
            return 0;
        },
        hata);
}
