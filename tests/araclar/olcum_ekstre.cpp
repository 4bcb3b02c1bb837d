// olcum_ekstre [N]: the statement tab of the result panel, offscreen, with N generated
// movements (default 10000). Prints "hareket <n>", "doldurma <ms>" (filling the table for a
// shown result, the minimum of 5), then one line per keystroke and per decision of a fixed set,
// "tus <ms> <what>" and "karar <ms> <what>", and the worst of each: "en_kotu_tus <ms>" and
// "en_kotu_karar <ms>". The keystrokes are those that hide or show many scattered rows (a digit
// under "büyük", a letter under "içerir", a mode, clearing the box); the decisions touch the
// most common fingerprints, remove one, revert all and assign every visible row. Each timed
// step runs until the event loop is idle again. A measure for scripts/olcum.sh, not a test.
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/firma/sentetik.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace ba = cekirdek::banka_akis;
using arayuz::ekran_sonuc::EkranSonuc;

namespace {

qint64 sure(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    QCoreApplication::processEvents();
    return t.elapsed();
}

void tip_sec(EkranSonuc& p, const QString& tip) {
    const int i = p.ekstre_arama_tipi->findData(tip);
    if (i >= 0) p.ekstre_arama_tipi->setCurrentIndex(i);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    auto S = std::make_shared<ba::AktarimSonucu>();
    S->firma = QStringLiteral("OLCUM");
    S->varsayilan_hesap = {QStringLiteral("329.01.9999"), QStringLiteral("BEKLEYEN HAREKETLER")};
    S->plan_secenekleri << ba::HesapCifti{QStringLiteral("770.01"), QStringLiteral("Genel Yönetim Giderleri")}
                        << ba::HesapCifti{QStringLiteral("770.02"), QStringLiteral("Kira Giderleri")};
    const auto H = cekirdek::sentetik::hareketler(cekirdek::sentetik::TOHUM, n, QDate(2025, 1, 1));
    QHash<QString, int> iz_sayisi;
    for (int i = 0; i < H.size(); ++i) {
        ba::EkstreSatiri s;
        s.tarih = QDateTime(H[i].tarih, QTime(10, 0));
        s.aciklama = H[i].aciklama;
        s.belge_turu = QStringLiteral("BN");
        s.tutar = H[i].tutar;
        s.bakiye = H[i].bakiye;
        s.pi = banka_aktarim::parmak_izi(H[i].aciklama);
        s.bekleyen = i % 7 == 0;
        const bool benzer = !s.bekleyen && i % 5 == 0;
        s.hesap = s.bekleyen ? S->varsayilan_hesap.first : QStringLiteral("770.01");
        s.hesap_adi = s.bekleyen ? S->varsayilan_hesap.second : QStringLiteral("Genel Yönetim Giderleri");
        s.kural = s.bekleyen ? QStringLiteral("VARSAYILAN")
                  : benzer   ? QStringLiteral("Ö öğrenilmiş~benzer (%1)").arg(s.pi)
                             : QStringLiteral("K2 Masraf (UCRET)");
        s.notlar = s.bekleyen ? QStringLiteral("Karar verilmedi — bekleyen hesapta") : QStringLiteral("Yapay Zeka Karar Verdi");
        s.not_turu = s.bekleyen ? QStringLiteral("bekleyen") : QStringLiteral("program");
        if (!s.pi.isEmpty()) ++iz_sayisi[s.pi];
        S->ekstre_dokumu << s;
    }
    S->hareket_sayisi = int(S->ekstre_dokumu.size());
    // The fingerprints by the number of their rows, the most common first.
    QStringList izler = iz_sayisi.keys();
    std::sort(izler.begin(), izler.end(), [&](const QString& a, const QString& b) {
        return iz_sayisi[a] != iz_sayisi[b] ? iz_sayisi[a] > iz_sayisi[b] : a < b;
    });

    EkranSonuc panel(nullptr, false);
    panel.resize(1280, 860);
    panel.show();
    QCoreApplication::processEvents();
    qint64 doldurma = -1;
    for (int k = 0; k < 5; ++k) {
        const qint64 d = sure([&] {
            panel.goster(S);
            panel._sekmeye_git(QStringLiteral("Ekstre"));
        });
        doldurma = doldurma < 0 ? d : std::min(doldurma, d);
    }
    std::printf("hareket %d\ndoldurma %lld\n", int(S->ekstre_dokumu.size()), doldurma);

    qint64 en_kotu_tus = 0, en_kotu_karar = 0;
    const auto tus = [&](const QString& ne, const std::function<void()>& f) {
        const qint64 ms = sure(f);
        en_kotu_tus = std::max(en_kotu_tus, ms);
        std::printf("tus %lld %s\n", ms, qPrintable(ne));
    };
    const auto karar = [&](const QString& ne, const std::function<void()>& f) {
        const qint64 ms = sure(f);
        en_kotu_karar = std::max(en_kotu_karar, ms);
        std::printf("karar %lld %s\n", ms, qPrintable(ne));
    };
    QLineEdit* ara = panel.ekstre_ara;
    for (int tur = 0; tur < 2; ++tur) {
        tip_sec(panel, QStringLiteral("buyuk"));
        tus(QStringLiteral("büyük: 5"), [&] { ara->setText(QStringLiteral("5")); });
        tus(QStringLiteral("büyük: 50"), [&] { ara->setText(QStringLiteral("50")); });
        tus(QStringLiteral("büyük: 5 (silme)"), [&] { ara->setText(QStringLiteral("5")); });
        tus(QStringLiteral("büyük: boş (silme)"), [&] { ara->clear(); });
        tip_sec(panel, QStringLiteral("icerir"));
        tus(QStringLiteral("içerir: ü"), [&] { ara->setText(QStringLiteral("ü")); });
        tus(QStringLiteral("içerir: boş (silme)"), [&] { ara->clear(); });
        tus(QStringLiteral("içerir: a"), [&] { ara->setText(QStringLiteral("a")); });
        tus(QStringLiteral("içerir: ar"), [&] { ara->setText(QStringLiteral("ar")); });
        tus(QStringLiteral("içerir: boş (silme)"), [&] { ara->clear(); });
        tus(QStringLiteral("kip: bekleyen"), [&] { panel._sekmeye_git({}, QStringLiteral("bekleyen")); });
        tus(QStringLiteral("kip: tümü"), [&] { panel._sekmeye_git({}, QStringLiteral("tumu")); });
    }
    const QString kod = QStringLiteral("770.02"), ad = QStringLiteral("Kira Giderleri");
    for (int i = 0; i < std::min<qsizetype>(3, izler.size()); ++i)
        karar(QStringLiteral("iz (%1 satır)").arg(iz_sayisi[izler[i]]), [&] { panel._ekstre_pi_karari(izler[i], kod, ad); });
    if (!izler.isEmpty()) {
        karar(QStringLiteral("kararı kaldır (%1 satır)").arg(iz_sayisi[izler[0]]),
              [&] { panel._ekstre_kararini_kaldir(izler[0]); });
        karar(QStringLiteral("yeniden karar (%1 satır)").arg(iz_sayisi[izler[0]]),
              [&] { panel._ekstre_pi_karari(izler[0], kod, ad); });
    }
    karar(QStringLiteral("tümünü geri al"), [&] { panel._ekstre_geri_al(); });
    tip_sec(panel, QStringLiteral("buyuk"));
    ara->setText(QStringLiteral("5000"));
    QCoreApplication::processEvents();
    karar(QStringLiteral("görünenlere ata (%1 satır)").arg(panel.ekstre_suzgeci->rowCount()),
          [&] { panel._ekstre_gorunenlere_ata(kod, ad); });
    karar(QStringLiteral("tümünü geri al"), [&] { panel._ekstre_geri_al(); });
    std::printf("en_kotu_tus %lld\nen_kotu_karar %lld\n", en_kotu_tus, en_kotu_karar);
    return 0;
}
