#include "Banka_Aktarim/denetim_karsilastirma.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/numara.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace banka_aktarim::denetim {

using altyapi::HucreDegeri;
using altyapi::yuvarla2;

namespace {

using ic::gun_metni;

// Velon takes at most this many detail lines per voucher.
constexpr int VELON_DETAY_SINIRI = 400;


bool sifir(double x) { return std::abs(x) <= TOL; }
bool farkli(double a, double b) { return std::abs(yuvarla2(a) - yuvarla2(b)) > TOL; }

QStringList sirali_farkli(QStringList l) {
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
}

// A cell counts as empty when it holds nothing or an empty text.
bool bos_hucre(const HucreDegeri& h) { return h.bos_mu() || (h.metin_mi() && h.metin().isEmpty()); }

struct Gruplar {
    QStringList sira;
    QHash<QString, QList<int>> satirlar;  // key -> positions in the row list
    // The group's rows, valid until the next key is added.
    QList<int>& ekle(const QString& anahtar, int i) {
        auto it = satirlar.find(anahtar);
        if (it == satirlar.end()) {
            sira << anahtar;
            return *satirlar.insert(anahtar, {i});
        }
        it->append(i);
        return *it;
    }
};

// One document found both among the written movements and in the workbook, with the sums
// of its rows.
struct OrtakEvrak {
    const Hareket* h = nullptr;
    const QList<int>* satirlar = nullptr;  // positions in the row list
    altyapi::KurusToplami borc, alacak, banka_borc, banka_alacak, karsi;
    bool banka_var = false, karsi_var = false;
    QStringList mevcut;           // counter codes in the workbook, sorted, each once
    QStringList beklenen_kodlar;  // counter codes the rules give
};

// What every check reads: the preparation, the workbook rows and their groupings.
struct Girdi {
    const Hazirlik& hz;
    const QList<AktarimSatiri>& satirlar;
    const Json& kural;
    const HareketListesi& yazilan;
    const QString& banka;
    bool ek_ayir = false;
    QString varsayilan;

    Gruplar evraklar;                  // document number -> rows
    QStringList beklenen_sira;         // document numbers of the written movements, in order
    QHash<QString, int> beklenen;      // document number -> written movement (the later one wins)
    QList<OrtakEvrak> ortak;           // in the order of the written movements
    QMap<QString, QList<int>> fisler;  // ascending voucher number -> rows
    QList<int> satir_hareketi;         // row -> written movement of its document, -1 when none

    Girdi(const Hazirlik& hz_, const QList<AktarimSatiri>& satirlar_)
        : hz(hz_), satirlar(satirlar_), kural(hz_.kural), yazilan(hz_.yazilan), banka(hz_.banka_kod), ek_ayir(hz_.EK_AYIR),
          varsayilan(json_metin(json_al(json_al(hz_.kural, "varsayilan_hesap"), "kod"))) {
        // Sizes known in advance: the tables are not rebuilt while they fill.
        evraklar.satirlar.reserve(satirlar.size());
        beklenen.reserve(yazilan.size());
        beklenen_sira.reserve(yazilan.size());
        // A document's rows, and a voucher's, come one after another in a produced workbook:
        // a row with the key of the row before it joins that group without a lookup, so the
        // work per row does not grow with the size of the tables.
        QList<int>* son_evrak = nullptr;
        for (int i = 0; i < satirlar.size(); ++i) {
            if (son_evrak && satirlar[i].evrak_no == satirlar[i - 1].evrak_no) {
                son_evrak->append(i);
                continue;
            }
            son_evrak = &evraklar.ekle(satirlar[i].evrak_no, i);
        }
        for (int i = 0; i < yazilan.size(); ++i) {
            const qsizetype onceki = beklenen.size();
            beklenen[yazilan[i].evrak_no] = i;
            if (beklenen.size() != onceki) beklenen_sira << yazilan[i].evrak_no;
        }
        QList<int>* son_fis = nullptr;
        for (int i = 0; i < satirlar.size(); ++i) {
            if (!son_fis || satirlar[i].fis_no != satirlar[i - 1].fis_no) son_fis = &fisler[satirlar[i].fis_no];
            son_fis->append(i);
        }
        ortak.reserve(beklenen_sira.size());
        satir_hareketi.fill(-1, satirlar.size());
        for (const QString& no : beklenen_sira) {
            auto g = evraklar.satirlar.constFind(no);
            if (g == evraklar.satirlar.cend()) continue;
            const int h = beklenen.value(no);
            for (int i : *g) satir_hareketi[i] = h;
            ortak << ortak_evrak(yazilan[h], *g);
        }
    }

    // "satır <first row> | <description>": where a finding about the document is.
    QString yer(const OrtakEvrak& e) const {
        return QStringLiteral("satır %1 | %2").arg(QString::number(satirlar[e.satirlar->first()].satir),
                                                   e.h->aciklama.left(48));
    }

    OrtakEvrak ortak_evrak(const Hareket& h, const QList<int>& g) const {
        OrtakEvrak e;
        e.h = &h;
        e.satirlar = &g;
        QStringList mevcut;
        for (int i : g) {
            const AktarimSatiri& x = satirlar[i];
            e.borc += x.borc;
            e.alacak += x.alacak;
            if (x.hesap == banka) {
                e.banka_var = true;
                e.banka_borc += x.borc;
                e.banka_alacak += x.alacak;
            } else {
                mevcut << x.hesap;
                if (x.hesap == h.hesap) {
                    e.karsi_var = true;
                    e.karsi += x.borc;
                    e.karsi += x.alacak;
                }
            }
        }
        e.mevcut = sirali_farkli(mevcut);
        // A zero amount that only moves the overdraft has no counter line.
        if (h.virman && ek_ayir)
            e.beklenen_kodlar = {hz.ek_kod};
        else if (ek_ayir && std::abs(h.d_ek) > TOL)
            e.beklenen_kodlar = karsi_satiri_var_mi(h, true) ? sirali_farkli({h.hesap, hz.ek_kod}) : QStringList{hz.ek_kod};
        else
            e.beklenen_kodlar = {h.hesap};
        return e;
    }

    // The lines `satir_hatasi` gives for every row of every common document, in order.
    template <class F>
    QStringList satir_satir(F satir_hatasi) const {
        QStringList l;
        for (const OrtakEvrak& e : ortak)
            for (int i : *e.satirlar) satir_hatasi(l, *e.h, satirlar[i]);
        return l;
    }
};

const QString HAREKET = QStringLiteral("hareket"), SATIR = QStringLiteral("satır"), FIS = QStringLiteral("fiş");

// ---- Presence ---------------------------------------------------------------------------------------

void butunluk(Denetim& D, const Girdi& G) {
    QStringList eksik;
    for (const QString& no : G.beklenen_sira) {
        if (G.evraklar.satirlar.contains(no)) continue;
        const Hareket& h = G.yazilan[G.beklenen[no]];
        eksik << QStringLiteral("%1 | %2 %3 | %4").arg(no, gun_metni(h.tarih), para(h.tutar), h.aciklama.left(55));
    }
    D.kontrol(QStringLiteral("Bütünlük: ekstredeki her hareket dosyada var mı"), eksik,
              QStringLiteral("%1 hareketin tamamı dosyada").arg(G.yazilan.size()), HAREKET);
}

void fazlalik(Denetim& D, const Girdi& G) {
    QStringList fazla;
    for (const QString& no : G.evraklar.sira) {
        if (G.beklenen.contains(no)) continue;
        QStringList nolar;
        for (int i : G.evraklar.satirlar[no]) nolar << QString::number(G.satirlar[i].satir);
        fazla << QStringLiteral("%1 (satır %2)").arg(no, nolar.join(QStringLiteral(", ")));
    }
    D.kontrol(QStringLiteral("Fazlalık: dosyada ekstrede olmayan kayıt"), fazla, QStringLiteral("fazladan kayıt yok"),
              QStringLiteral("kayıt"));
}

// ---- Per common document ----------------------------------------------------------------------------

void fis_ici_denge(Denetim& D, const Girdi& G) {
    QStringList l;
    for (const OrtakEvrak& e : G.ortak)
        if (e.borc.kurus() != e.alacak.kurus())
            l << QStringLiteral("%1 | borç %2 ≠ alacak %3").arg(G.yer(e), para(e.borc.tl()), para(e.alacak.tl()));
    D.kontrol(QStringLiteral("Fiş içi denge (borç = alacak)"), l,
              QStringLiteral("%1 hareketin tamamı dengeli").arg(G.ortak.size()), HAREKET);
}

void satir_sayisi(Denetim& D, const Girdi& G) {
    QStringList l;
    for (const OrtakEvrak& e : G.ortak) {
        const int beklenen = hareket_satir_sayisi(*e.h, G.ek_ayir);
        if (e.satirlar->size() != beklenen)
            l << QStringLiteral("%1 | %2 satır, beklenen %3").arg(G.yer(e), QString::number(e.satirlar->size()), QString::number(beklenen));
    }
    D.kontrol(QStringLiteral("Satır sayısı (ek hesap ayrıştırma: %1)").arg(G.ek_ayir ? QStringLiteral("AÇIK") : QStringLiteral("KAPALI")),
              l, QStringLiteral("her hareket beklenen satır sayısında"), HAREKET);
}

void karsi_hesap(Denetim& D, const Girdi& G) {
    QStringList l;
    for (const OrtakEvrak& e : G.ortak)
        if (e.mevcut != e.beklenen_kodlar)
            l << QStringLiteral("%1 | dosyada %2, kurala göre %3 (%4)")
                     .arg(G.yer(e), e.mevcut.join(QStringLiteral(", ")), e.beklenen_kodlar.join(QStringLiteral(", ")),
                          e.h->kural.left(34));
    D.kontrol(QStringLiteral("Karşı hesap kurala uygun mu"), l,
              QStringLiteral("%1 hareketin hesabı kural motoruyla birebir").arg(G.ortak.size()), HAREKET);
}

// The counter amount of a document whose counter accounts are right, then each of its rows.
void tutarlar(Denetim& D, const Girdi& G) {
    QStringList l;
    for (const OrtakEvrak& e : G.ortak) {
        const Hareket& h = *e.h;
        if (e.mevcut == e.beklenen_kodlar && !h.virman && e.karsi_var && farkli(e.karsi.tl(), std::abs(h.tutar)))
            l << QStringLiteral("%1 | %2 yazılmış, ekstrede %3").arg(G.yer(e), para(e.karsi.tl()), para(yuvarla2(std::abs(h.tutar))));
        for (int i : *e.satirlar) {
            const AktarimSatiri& x = G.satirlar[i];
            const auto s = [&x] { return QString::number(x.satir); };  // only for a finding
            if (x.borc > TOL && x.alacak > TOL)
                l << QStringLiteral("satır %1 | aynı satırda hem borç (%2) hem alacak (%3) dolu").arg(s(), para(x.borc), para(x.alacak));
            if (x.borc < -TOL || x.alacak < -TOL)
                l << QStringLiteral("satır %1 | negatif tutar: borç %2 alacak %3").arg(s(), para(x.borc), para(x.alacak));
            if (sifir(x.borc) && sifir(x.alacak)) l << QStringLiteral("satır %1 | borç ve alacak birlikte sıfır").arg(s());
        }
    }
    D.kontrol(QStringLiteral("Tutarlar (ekstreyle aynı, tek yönlü, pozitif)"), l,
              QStringLiteral("tutarlar ekstreyle aynı; her satır tek yönlü ve pozitif"), SATIR);
}

// With the overdraft split a movement whose demand balance did not change has no bank line by
// design, so a document without one is only reported when a bank amount was expected. Wrong
// directions are listed before missing lines.
void banka_bacagi(Denetim& D, const Girdi& G) {
    QStringList yon, eksik;
    for (const OrtakEvrak& e : G.ortak) {
        const double banka_tutari = G.ek_ayir ? e.h->d_bak : e.h->tutar;
        if (!e.banka_var) {
            if (!sifir(banka_tutari)) eksik << QStringLiteral("%1 | %2 satırı yok").arg(G.yer(e), G.banka);
        } else if (banka_tutari < -TOL && farkli(e.banka_alacak.tl(), -banka_tutari)) {
            yon << QStringLiteral("%1 | banka alacak %2, beklenen %3")
                       .arg(G.yer(e), para(e.banka_alacak.tl()), para(yuvarla2(-banka_tutari)));
        } else if (banka_tutari > TOL && farkli(e.banka_borc.tl(), banka_tutari)) {
            yon << QStringLiteral("%1 | banka borç %2, beklenen %3").arg(G.yer(e), para(e.banka_borc.tl()), para(yuvarla2(banka_tutari)));
        }
    }
    D.kontrol(QStringLiteral("Banka bacağı ve yönü"), yon + eksik,
              QStringLiteral("her fişte %1 var, eksi tutar alacak / artı tutar borç").arg(G.banka), SATIR);
}

// ---- Per row of a common document -------------------------------------------------------------------

void hesap_plani(Denetim& D, const Girdi& G) {
    const QStringList l = G.satir_satir([&](QStringList& hatalar, const Hareket&, const AktarimSatiri& x) {
        if (x.hesap.isEmpty())
            hatalar << QStringLiteral("satır %1 | hesap kodu boş").arg(QString::number(x.satir));
        else if (!G.hz.plan.contains(x.hesap))
            hatalar << QStringLiteral("satır %1 | %2 hesap planında yok").arg(QString::number(x.satir), x.hesap);
    });
    D.kontrol(QStringLiteral("Hesap kodları hesap planında var mı"), l, QStringLiteral("tüm hesap kodları hesap planında kayıtlı"),
              SATIR);
}

// Over the codes of the whole workbook.
void tdhp(Denetim& D, const Girdi& G) {
    QSet<QString> farkli_kodlar;
    for (const AktarimSatiri& x : G.satirlar)
        if (!x.hesap.isEmpty()) farkli_kodlar.insert(x.hesap);
    QStringList kodlar(farkli_kodlar.cbegin(), farkli_kodlar.cend());
    std::sort(kodlar.begin(), kodlar.end());
    QStringList l;
    for (const TdhpIhlali& t : tdhp_ihlalleri(kodlar, G.kural))
        l << QStringLiteral("%1 (%2) — %3 Kullanılması gereken: %4").arg(t.kod, t.ad, t.sebep, t.yerine);
    D.kontrol(QStringLiteral("TDHP doğrudan kayıt uygunluğu"), l,
              QStringLiteral("%1 hesabın tamamı banka fişinden doğrudan yazılabilir").arg(kodlar.size()), SATIR);
}

void fis_no_kurali(Denetim& D, const Girdi& G) {
    const QStringList l = G.satir_satir([](QStringList& hatalar, const Hareket& h, const AktarimSatiri& x) {
        if (x.fis_no != h.fis_no) hatalar << QStringLiteral("satır %1 | %2, beklenen %3").arg(QString::number(x.satir), x.fis_no, h.fis_no);
    });
    D.kontrol(QStringLiteral("Fiş No kuralı"), l, QStringLiteral("tüm satırlarda fiş no doğru"), SATIR);
}

void fis_tarihi_kurali(Denetim& D, const Girdi& G) {
    const QStringList l = G.satir_satir([](QStringList& hatalar, const Hareket& h, const AktarimSatiri& x) {
        if (!x.fis_tarihi.tarih_mi() || !h.fis_tarihi || x.fis_tarihi.gun() != h.fis_tarihi->date())
            hatalar << QStringLiteral("satır %1 | fiş tarihi %2, beklenen %3")
                     .arg(QString::number(x.satir), hucre_metni(x.fis_tarihi), h.fis_tarihi ? gun_metni(*h.fis_tarihi) : QString());
    });
    D.kontrol(QStringLiteral("Fiş Tarihi kuralı"), l, QStringLiteral("tüm satırlarda fiş tarihi doğru"), SATIR);
}

void evrak_tarihi(Denetim& D, const Girdi& G) {
    const QStringList l = G.satir_satir([](QStringList& hatalar, const Hareket& h, const AktarimSatiri& x) {
        if (!x.evrak_tarihi.tarih_mi() || x.evrak_tarihi.gun() != h.tarih.date())
            hatalar << QStringLiteral("satır %1 | evrak tarihi %2, hareket %3").arg(QString::number(x.satir), hucre_metni(x.evrak_tarihi), gun_metni(h.tarih));
    });
    D.kontrol(QStringLiteral("Evrak Tarihi = hareketin işlem tarihi"), l, QStringLiteral("tüm satırlarda doğru"), SATIR);
}

void belge_turu(Denetim& D, const Girdi& G) {
    const QString& beklenen = G.hz.belge_turu;
    const QStringList l = G.satir_satir([&](QStringList& hatalar, const Hareket&, const AktarimSatiri& x) {
        const QString belge = hucre_metni(x.belge);
        if (belge != beklenen) hatalar << QStringLiteral("satır %1 | belge türü '%2', beklenen '%3'").arg(QString::number(x.satir), belge, beklenen);
    });
    D.kontrol(QStringLiteral("Belge Türü = %1").arg(beklenen), l, QStringLiteral("tüm satırlarda %1").arg(beklenen), SATIR);
}

void detay_aciklama(Denetim& D, const Girdi& G) {
    const QStringList l = G.satir_satir([](QStringList& hatalar, const Hareket& h, const AktarimSatiri& x) {
        if (x.detay.trimmed() != h.aciklama.left(250).trimmed())
            hatalar << QStringLiteral("satır %1 | detay açıklama ekstre metniyle aynı değil").arg(QString::number(x.satir));
    });
    D.kontrol(QStringLiteral("Detay Açıklama = ekstre metni"), l, QStringLiteral("tüm satırlar ekstre açıklamasıyla birebir"),
              SATIR);
}

void bos_sutunlar(Denetim& D, const Girdi& G) {
    const QStringList l = G.satir_satir([](QStringList& hatalar, const Hareket&, const AktarimSatiri& x) {
        for (const auto& [sutun, hucre] : x.ek_sutunlar)
            if (!bos_hucre(hucre))
                hatalar << QStringLiteral("satır %1 | %2 dolu: %3").arg(QString::number(x.satir), ek_sutun_adi(sutun), hucre_metni(hucre));
    });
    D.kontrol(QStringLiteral("Boş kalması gereken sütunlar"), l, QStringLiteral("Miktar / Para Birimi / Kur / Döviz Tutar boş"),
              SATIR);
}

// ---- Per voucher, ascending number ------------------------------------------------------------------

void fis_dengesi(Denetim& D, const Girdi& G) {
    QStringList l;
    for (auto it = G.fisler.cbegin(); it != G.fisler.cend(); ++it) {
        altyapi::KurusToplami borc, alacak;
        for (int i : *it) {
            borc += G.satirlar[i].borc;
            alacak += G.satirlar[i].alacak;
        }
        if (borc.kurus() != alacak.kurus())
            l << QStringLiteral("%1 | borç %2 ≠ alacak %3").arg(it.key(), para(borc.tl()), para(alacak.tl()));
    }
    D.kontrol(QStringLiteral("Fiş bazında denge"), l,
              QStringLiteral("%1 fişin tamamı dengeli (%2)").arg(QString::number(G.fisler.size()), G.fisler.keys().join(QStringLiteral(", "))),
              FIS);
}

void tek_tarih(Denetim& D, const Girdi& G) {
    QStringList l;
    for (auto it = G.fisler.cbegin(); it != G.fisler.cend(); ++it) {
        // Date cells equal to the first one all read the same: nothing to write out.
        const HucreDegeri& ilk = G.satirlar[it->first()].fis_tarihi;
        if (ilk.tarih_mi() &&
            std::all_of(it->cbegin(), it->cend(), [&](int i) { return G.satirlar[i].fis_tarihi == ilk; }))
            continue;
        QStringList tarihler;
        for (int i : *it) {
            const QString t = hucre_metni(G.satirlar[i].fis_tarihi);
            if (!tarihler.contains(t)) tarihler << t;
        }
        if (tarihler.size() > 1) l << QStringLiteral("%1 | tek fişte %2 farklı fiş tarihi").arg(it.key(), QString::number(tarihler.size()));
    }
    D.kontrol(QStringLiteral("Bir fişte tek tarih"), l, QStringLiteral("her fişte tek fiş tarihi"), FIS);
}

void fis_aciklama_kurali(Denetim& D, const Girdi& G) {
    QStringList l;
    for (auto it = G.fisler.cbegin(); it != G.fisler.cend(); ++it) {
        QStringList aciklamalar;
        QList<const Hareket*> fistekiler;
        for (int i : *it) {
            const AktarimSatiri& x = G.satirlar[i];
            if (!aciklamalar.contains(x.fis_aciklama)) aciklamalar << x.fis_aciklama;
            if (const int h = G.satir_hareketi[i]; h >= 0) fistekiler << &G.yazilan[h];
        }
        if (aciklamalar.size() > 1) {
            l << QStringLiteral("%1 | tek fişte %2 farklı fiş açıklaması").arg(it.key(), QString::number(aciklamalar.size()));
        } else if (!fistekiler.isEmpty()) {
            const QString bek = fis_aciklamasi(G.kural, fistekiler);
            if (aciklamalar.first() != bek) l << QStringLiteral("%1 | '%2', beklenen '%3'").arg(it.key(), aciklamalar.first(), bek);
        }
    }
    D.kontrol(QStringLiteral("Fiş Açıklama kuralı"), l, QStringLiteral("her fiş '<AY> BANKA HAREKETLERİ' biçiminde"), FIS);
}

bool bolundu(const Girdi& G) {
    const auto& bolunen = G.hz.fis_no_kaynagi.bolunen;
    return bolunen && !bolunen->isEmpty();
}

// Only for numbers scoped to the month: GGAAYYYY, the voucher suffix, and a part number when
// vouchers were split.
void fis_no_bicimi(Denetim& D, const Girdi& G) {
    const QString fis_eki = json_metin(json_al(json_al(G.kural, "ayarlar"), "fis_eki")).trimmed();
    const bool ay_kapsami = json_metin(json_al(json_al(G.kural, "fis_no"), "kapsam")) == QLatin1String("ay");
    const QString bicim_adi = fis_eki.isEmpty() ? QStringLiteral("GGAAYYYY") : QStringLiteral("GGAAYYYY-") + fis_eki;
    const QRegularExpression bicim(
        QStringLiteral("^\\d{8}") + (fis_eki.isEmpty() ? QString() : u'-' + QRegularExpression::escape(fis_eki)) +
        (bolundu(G) ? QStringLiteral("(?:-\\d+)?") : QString()) + u'$');
    QStringList l;
    for (auto it = G.fisler.cbegin(); it != G.fisler.cend(); ++it)
        if (ay_kapsami && !bicim.match(it.key()).hasMatch()) l << QStringLiteral("%1 | beklenen biçim %2").arg(it.key(), bicim_adi);
    D.kontrol(QStringLiteral("Fiş No biçimi"), l, QStringLiteral("tüm fiş no'lar beklenen biçimde"), FIS);
}

// ---- Limits and uniqueness --------------------------------------------------------------------------

void detay_siniri(Denetim& D, const Girdi& G) {
    QStringList l;
    int en_buyuk = 0;
    for (auto it = G.fisler.cbegin(); it != G.fisler.cend(); ++it) {
        const int n = int(it->size());
        en_buyuk = std::max(en_buyuk, n);
        if (n > VELON_DETAY_SINIRI) l << QStringLiteral("%1 | %2 detay (Velon sınırı %3)").arg(it.key(), QString::number(n), QString::number(VELON_DETAY_SINIRI));
    }
    D.kontrol(QStringLiteral("Fiş detay sınırı (Velon 400)"), l,
              QStringLiteral("%1 fişin tamamı sınır içinde (en büyüğü %2 detay)").arg(QString::number(G.fisler.size()), QString::number(en_buyuk)), FIS);
}

// A notice, only when vouchers were split.
void bolunen_fisler(Denetim& D, const Girdi& G) {
    if (!bolundu(G)) return;
    const QMap<QString, int>& bolunen = *G.hz.fis_no_kaynagi.bolunen;
    QStringList parcalar;
    for (auto it = bolunen.cbegin(); it != bolunen.cend(); ++it) parcalar << QStringLiteral("%1 -> %2 parça").arg(it.key(), QString::number(it.value()));
    D.ekle(QStringLiteral("Bölünen fişler"), UYARI,
           QStringLiteral("%1 fiş %2 satırlık parçalara bölündü (Velon 400 detay sınırı)")
               .arg(QString::number(bolunen.size()), QString::number(G.hz.fis_detay_siniri.value_or(FIS_DETAY_SINIRI))),
           parcalar);
}

void evrak_no_benzersizligi(Denetim& D, const Girdi& G) {
    QStringList l;
    // Two rows of one (voucher, document date) pair: the same voucher number and a date cell
    // that reads the same (two equal dates always do; anything else is written out).
    const auto ayni_cift = [](const AktarimSatiri& a, const AktarimSatiri& b) {
        return a.fis_no == b.fis_no && ((a.evrak_tarihi.tarih_mi() && a.evrak_tarihi == b.evrak_tarihi) ||
                                        hucre_metni(a.evrak_tarihi) == hucre_metni(b.evrak_tarihi));
    };
    for (const QString& no : G.evraklar.sira) {
        // More than one (voucher, date) pair among the document's rows: some row differs from
        // the first.
        const QList<int>& g = *G.evraklar.satirlar.constFind(no);
        if (g.size() < 2) continue;
        const AktarimSatiri& ilk = G.satirlar[g.first()];
        for (qsizetype k = 1; k < g.size(); ++k)
            if (!ayni_cift(ilk, G.satirlar[g[k]])) {
                l << no;
                break;
            }
    }
    D.kontrol(QStringLiteral("Evrak No benzersizliği"), l,
              QStringLiteral("%1 evrak no, her biri tek harekete ait").arg(G.evraklar.sira.size()), QStringLiteral("evrak no"));
}

// ---- Totals -----------------------------------------------------------------------------------------

// The bank lines of the workbook plus the transfers the other account's voucher booked against
// the statement's balance change.
// Whether the statement carries an overdraft column: an opening or a movement with an
// overdraft balance, or a movement that moves it. A column of zeros moves nothing either.
bool ek_hesap_sutunu_var(const Hazirlik& hz) {
    if (std::abs(hz.ACILIS_EK) > TOL) return true;
    for (const Hareket& h : hz.donem)
        if (std::abs(h.ek) > TOL || std::abs(h.d_ek) > TOL) return true;
    return false;
}

void banka_mutabakati(Denetim& D, const Girdi& G) {
    const Hazirlik& hz = G.hz;
    altyapi::KurusToplami net_toplami, atlanan_toplami;
    for (const AktarimSatiri& x : G.satirlar)
        if (x.hesap == G.banka) {
            net_toplami += x.borc;
            net_toplami -= x.alacak;
        }
    for (const Hareket& h : hz.atlananlar) atlanan_toplami += h.tutar;
    const double net = net_toplami.tl(), atlanan = atlanan_toplami.tl();
    const double degisim = hz.donem.isEmpty() ? 0.0 : yuvarla2(hz.donem.last().bakiye - hz.ACILIS_BAK);
    const double fark = yuvarla2(net + atlanan - degisim);
    const QString mutabakat = QStringLiteral("Banka hesabı mutabakatı");
    if (std::abs(fark) <= TOL) {
        D.ekle(mutabakat, OK,
               QStringLiteral("%1 dönem hareketi %2 TL = ekstre bakiye değişimi%3")
                   .arg(G.banka, para(net),
                        hz.atlananlar.isEmpty() ? QString()
                                                : QStringLiteral(" (+ karşı bankada yazılan %1 TL virman)").arg(para(atlanan))));
    } else if (!G.ek_ayir && !ek_hesap_sutunu_var(hz)) {
        // Without an overdraft column no overdraft use can stand behind the difference.
        QStringList ayrinti{QStringLiteral("Fişlerden: %1 TL").arg(para(net))};
        if (!hz.atlananlar.isEmpty()) ayrinti << QStringLiteral("Karşı bankanın fişinde yazılan virman: %1 TL").arg(para(atlanan));
        ayrinti << QStringLiteral("Ekstreden: %1 TL").arg(para(degisim))
                << QStringLiteral("Ekstrede Ek Hesap sütunu yok: fark KMH kullanımıyla açıklanamaz, fişler ekstrenin "
                                  "bakiyesini izlemiyor — dosyayı Velon'a göndermeyin, ekstrenin okunuşunu denetleyin.");
        D.ekle(mutabakat, HATA,
               QStringLiteral("%1 TL fark — ekstrede ek hesap sütunu yok, fark KMH etkisi olamaz").arg(para(fark)), ayrinti);
    } else if (!G.ek_ayir) {
        QStringList ayrinti{QStringLiteral("Fişlerden: %1 TL").arg(para(net))};
        if (!hz.atlananlar.isEmpty()) ayrinti << QStringLiteral("Karşı bankanın fişinde yazılan virman: %1 TL").arg(para(atlanan));
        ayrinti << QStringLiteral("Ekstreden: %1 TL").arg(para(degisim))
                << QStringLiteral("Ekstrede ayrı satır olarak görünmeyen KMH kullanımı kadar sapma.")
                << QStringLiteral("Kurallar/banka_aktarim_genel_kurallar.json -> ayarlar.ek_hesap_ayristir = true yaparsanız "
                                  "kapanır.");
        D.ekle(mutabakat, UYARI,
               QStringLiteral("%1 TL fark — ek_hesap_ayristir KAPALI olduğu için beklenen").arg(para(fark)), ayrinti);
    } else {
        D.ekle(mutabakat, HATA, QStringLiteral("%1 TL fark (ek_hesap_ayristir AÇIK, sıfır olmalıydı)").arg(para(fark)));
    }
}

void genel_denge(Denetim& D, const Girdi& G) {
    altyapi::KurusToplami borc, alacak;
    for (const AktarimSatiri& x : G.satirlar) {
        borc += x.borc;
        alacak += x.alacak;
    }
    if (borc.kurus() != alacak.kurus())
        D.ekle(QStringLiteral("Genel denge"), HATA, QStringLiteral("borç %1 ≠ alacak %2").arg(para(borc.tl()), para(alacak.tl())));
    else
        D.ekle(QStringLiteral("Genel denge"), OK, QStringLiteral("borç = alacak = %1 TL").arg(para(borc.tl())));
}

// The movements left on the default account, never cut.
void varsayilan_hesaptakiler(Denetim& D, const Girdi& G) {
    QStringList bekleyen;
    altyapi::KurusToplami toplam;
    for (const Hareket& h : G.yazilan) {
        if (h.hesap != G.varsayilan) continue;
        toplam += h.tutar;
        bekleyen << QStringLiteral("%1 | %2 | %3").arg(gun_metni(h.tarih), para(h.tutar), h.aciklama.left(70));
    }
    const QString ad = QStringLiteral("%1 hesabına düşenler").arg(G.varsayilan);
    if (!bekleyen.isEmpty())
        D.ekle(ad, UYARI, QStringLiteral("%1 hareket kural bulamadı (%2 TL)").arg(QString::number(bekleyen.size()), para(toplam.tl())), bekleyen);
    else
        D.ekle(ad, OK, QStringLiteral("yok, tüm hareketler eşleşti"));
}

// The comparison checks in the order the report lists them.
struct Karsilastirma {
    const char* ad;
    void (*calistir)(Denetim&, const Girdi&);
};
constexpr Karsilastirma KARSILASTIRMALAR[] = {
    {"bütünlük", butunluk},
    {"fazlalık", fazlalik},
    {"fiş içi denge", fis_ici_denge},
    {"satır sayısı", satir_sayisi},
    {"karşı hesap", karsi_hesap},
    {"tutarlar", tutarlar},
    {"banka bacağı", banka_bacagi},
    {"hesap planı", hesap_plani},
    {"TDHP", tdhp},
    {"fiş no kuralı", fis_no_kurali},
    {"fiş tarihi kuralı", fis_tarihi_kurali},
    {"evrak tarihi", evrak_tarihi},
    {"belge türü", belge_turu},
    {"detay açıklama", detay_aciklama},
    {"boş sütunlar", bos_sutunlar},
    {"fiş dengesi", fis_dengesi},
    {"tek fiş tarihi", tek_tarih},
    {"fiş açıklama kuralı", fis_aciklama_kurali},
    {"fiş no biçimi", fis_no_bicimi},
    {"detay sınırı", detay_siniri},
    {"bölünen fişler", bolunen_fisler},
    {"evrak no benzersizliği", evrak_no_benzersizligi},
    {"banka mutabakatı", banka_mutabakati},
    {"genel denge", genel_denge},
    {"varsayılan hesaptakiler", varsayilan_hesaptakiler},
};

} // namespace

void karsilastir(Denetim& D, const Hazirlik& hz, const QList<AktarimSatiri>& satirlar) {
    const Girdi girdi(hz, satirlar);
    for (const Karsilastirma& k : KARSILASTIRMALAR) k.calistir(D, girdi);
}

} // namespace banka_aktarim::denetim
