// olcum_ekstre [N]: the statement tab of the result panel, offscreen, with N generated
// movements (default 10000): the time to fill the table for a shown result, and the time of
// one keystroke in the search box (the filter run over every row), each the minimum of 5.
// Prints "doldurma <ms>" and "suzme <ms>". A measure for scripts/olcum.sh, not a test.
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/firma/sentetik.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace ba = cekirdek::banka_akis;
using arayuz::ekran_sonuc::EkranSonuc;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    auto S = std::make_shared<ba::AktarimSonucu>();
    S->firma = QStringLiteral("OLCUM");
    S->varsayilan_hesap = {QStringLiteral("329.01.9999"), QStringLiteral("BEKLEYEN HAREKETLER")};
    S->plan_secenekleri << ba::HesapCifti{QStringLiteral("770.01"), QStringLiteral("Genel Yönetim Giderleri")};
    const auto H = cekirdek::sentetik::hareketler(cekirdek::sentetik::TOHUM, n, QDate(2025, 1, 1));
    for (int i = 0; i < H.size(); ++i) {
        ba::EkstreSatiri s;
        s.tarih = QDateTime(H[i].tarih, QTime(10, 0));
        s.aciklama = H[i].aciklama;
        s.belge_turu = QStringLiteral("BN");
        s.tutar = H[i].tutar;
        s.bakiye = H[i].bakiye;
        s.pi = banka_aktarim::parmak_izi(H[i].aciklama);
        s.bekleyen = i % 7 == 0;
        s.hesap = s.bekleyen ? S->varsayilan_hesap.first : QStringLiteral("770.01");
        s.hesap_adi = s.bekleyen ? S->varsayilan_hesap.second : QStringLiteral("Genel Yönetim Giderleri");
        s.kural = s.bekleyen ? QStringLiteral("VARSAYILAN") : QStringLiteral("K2 Masraf (UCRET)");
        s.notlar = s.bekleyen ? QStringLiteral("Karar verilmedi — bekleyen hesapta") : QStringLiteral("Yapay Zeka Karar Verdi");
        s.not_turu = s.bekleyen ? QStringLiteral("bekleyen") : QStringLiteral("program");
        S->ekstre_dokumu << s;
    }
    S->hareket_sayisi = int(S->ekstre_dokumu.size());
    EkranSonuc panel(nullptr, false);
    panel.resize(1280, 860);
    panel.show();
    QCoreApplication::processEvents();
    qint64 doldurma = -1, suzme = -1;
    for (int k = 0; k < 5; ++k) {
        QElapsedTimer t;
        t.start();
        panel.goster(S);
        QCoreApplication::processEvents();
        const qint64 d = t.elapsed();
        doldurma = doldurma < 0 ? d : std::min(doldurma, d);
        panel.ekstre_ara->clear();
        t.restart();
        panel.ekstre_ara->setText(k % 2 ? QStringLiteral("e") : QStringLiteral("a"));
        QCoreApplication::processEvents();
        const qint64 s = t.elapsed();
        suzme = suzme < 0 ? s : std::min(suzme, s);
    }
    std::printf("hareket %d\ndoldurma %lld\nsuzme %lld\n", int(S->ekstre_dokumu.size()), doldurma, suzme);
    return 0;
}
