#pragma once
// The sample company for the statement corpus tests: the company under a fresh data root with
// one file of a corpus in place of its own statement, and the voucher a file gives set against
// the company's own, line by line, with the first differing line in the failure message.
//
//   // initTestCase: the voucher of the company's own statement
//   test_destek::KorpusFirmasi f;
//   demo = test_destek::DemoFisi(test_destek::DETAY);
//   // one row: a corpus file in place, its voucher line by line against that one, and its audit
//   test_destek::KorpusFirmasi f(yol);
//   demo.karsilastir();
#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Fis_Ortak/cerceve.h"
#include "denetim_ozeti.h"
#include "gecici_kok.h"
#include "klasor_ozeti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <optional>

namespace test_destek {

// The sample company under a fresh data root with a layouts file of its own (none is saved
// until a test saves one), its statement replaced by `ekstre` (its own when empty).
struct KorpusFirmasi {
    GeciciKok kok;
    QString dizin;
    QString duzenler;

    explicit KorpusFirmasi(const QString& ekstre = {}) {
        cekirdek::ayarlar::uygula();
        duzenler = kok.yol(QStringLiteral("Kurallar/ekstre_duzenleri.json"));
        fis_ortak::EKSTRE_DUZEN_ayarla(duzenler);
        banka_aktarim::ekstre_onbellegi_dus();
        dizin = cekirdek::sentetik::firma_kur(kok.veri_koku()).dizin;
        if (!ekstre.isEmpty()) ekstreyi_koy(ekstre);
    }
    ~KorpusFirmasi() { fis_ortak::EKSTRE_DUZEN_ayarla({}); }
    KorpusFirmasi(const KorpusFirmasi&) = delete;
    KorpusFirmasi& operator=(const KorpusFirmasi&) = delete;

    // `ekstre` alone in the statement folder, read afresh by the next run.
    void ekstreyi_koy(const QString& ekstre) const {
        const QDir d(dizin + QStringLiteral("/Banka_Ekstresi"));
        for (const QString& f : d.entryList(QDir::Files)) QFile::remove(d.filePath(f));
        const bool kondu = QFile::copy(ekstre, d.filePath(QFileInfo(ekstre).fileName()));
        banka_aktarim::ekstre_onbellegi_dus();
        QVERIFY2(kondu, qPrintable(QStringLiteral("kopyalanamadı: ") + ekstre));
    }

    QString ciktilar() const { return dizin + QStringLiteral("/Fis_Raporu"); }
    // The vouchers written so far.
    QStringList fisler() const { return QDir(ciktilar()).entryList({QStringLiteral("*.xlsx")}, QDir::Files); }
    // The outputs by bytes, to show a refused run changed nothing (test_destek::ozet_farki).
    QMap<QString, QByteArray> ciktilarin_ozeti() const { return klasor_ozeti(ciktilar()); }
};

// The sentence the sample company's run stops with; empty when it ran. A file that cannot be
// read counts as a stop only with `okunamayan_da`; otherwise its failure goes on to the test.
inline QString durdugu(bool okunamayan_da = false) {
    try {
        banka_aktarim::uret(cekirdek::sentetik::DEMO_ADI);
    } catch (const altyapi::MotorDurdu& d) {
        return d.cumle();
    } catch (const altyapi::DosyaOkumaHatasi& h) {
        if (!okunamayan_da) throw;
        return h.cumle();
    }
    return {};
}

// What a corpus compares of a voucher line beyond its account, debit and credit.
enum Ek : unsigned { YALNIZ_TUTARLAR = 0, EVRAK_NO = 1, DETAY = 2 };

// One voucher line as a corpus compares it: the parts it does not compare stay unset on both
// sides.
struct FisCizgisi {
    QString hesap;
    double borc = 0, alacak = 0;
    std::optional<QString> evrak_no, detay;

    bool operator==(const FisCizgisi& o) const {
        return hesap == o.hesap && evrak_no == o.evrak_no && detay == o.detay && altyapi::para_esit(borc, o.borc) &&
               altyapi::para_esit(alacak, o.alacak);
    }
    QString metin() const {
        QStringList l{hesap};
        if (evrak_no) l << *evrak_no;
        l << altyapi::para(borc) << altyapi::para(alacak);
        if (detay) l << QLatin1Char('\'') + *detay + QLatin1Char('\'');
        return l.join(QStringLiteral(" | "));
    }
};

inline QList<FisCizgisi> cizgiler(const banka_aktarim::UretimSonucu& u, unsigned ek) {
    QList<FisCizgisi> l;
    for (const auto& s : u.fis_satirlari) {
        FisCizgisi c{s.kod, s.borc, s.alacak, {}, {}};
        if (ek & EVRAK_NO) c.evrak_no = s.evrak_no;
        if (ek & DETAY) c.detay = s.detay;
        l.append(c);
    }
    return l;
}

// The sample company's voucher of its own statement, made under a KorpusFirmasi, and the
// vouchers of corpus files set against it.
class DemoFisi {
public:
    DemoFisi() = default;
    explicit DemoFisi(unsigned ek)
        : ek_(ek), cizgiler_(test_destek::cizgiler(banka_aktarim::uret(cekirdek::sentetik::DEMO_ADI), ek)) {}

    const QList<FisCizgisi>& cizgiler() const { return cizgiler_; }

    // Runs the statement in place and sets its voucher against this one line by line (the
    // message names the first line that differs, by its row in the voucher), then audits it:
    // no error. A stop or an unreadable file fails with its sentence, `ad` before it when
    // given; `not_`, when given, must stand in the reader's information lines.
    void karsilastir(const QString& ad = {}, const QString& not_ = {}) const {
        const QString once = ad.isEmpty() ? QString() : ad + u' ';
        QStringList bilgi;
        banka_aktarim::UretimSonucu u;
        try {
            u = banka_aktarim::uret(cekirdek::sentetik::DEMO_ADI, {},
                                    altyapi::Cikti([&bilgi](const QString& s) { bilgi << s; }));
        } catch (const altyapi::MotorDurdu& d) {
            QFAIL(qPrintable(once + QStringLiteral("durdu: ") + d.cumle()));
        } catch (const altyapi::DosyaOkumaHatasi& h) {
            QFAIL(qPrintable(once + QStringLiteral("okunamadı: ") + h.cumle()));
        }
        const QList<FisCizgisi> l = test_destek::cizgiler(u, ek_);
        QCOMPARE(l.size(), cizgiler_.size());
        for (int i = 0; i < l.size(); ++i)
            QVERIFY2(l[i] == cizgiler_[i],
                     qPrintable(QStringLiteral("%1. satır: %2\n         DEMO: %3")
                                    .arg(QString::number(i + 2), l[i].metin(), cizgiler_[i].metin())));
        QVERIFY2(bilgi.join(u'\n').contains(not_), qPrintable(bilgi.join(u'\n')));
        const banka_aktarim::denetim::DenetimSonucu d = banka_aktarim::denetim::denetle(cekirdek::sentetik::DEMO_ADI);
        QVERIFY2(d.D.hata_sayisi() == 0, qPrintable(denetim_hatalari(d.D)));
    }

private:
    unsigned ek_ = YALNIZ_TUTARLAR;
    QList<FisCizgisi> cizgiler_;
};

} // namespace test_destek
