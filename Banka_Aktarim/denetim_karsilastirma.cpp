#include "Banka_Aktarim/denetim_karsilastirma.h"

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

// Velon takes at most this many detail lines per voucher.
constexpr int VELON_DETAY_SINIRI = 400;

QString gun(const QDateTime& t) { return t.date().toString(QStringLiteral("dd.MM.yyyy")); }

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
    void ekle(const QString& anahtar, int i) {
        auto it = satirlar.find(anahtar);
        if (it == satirlar.end()) {
            sira << anahtar;
            satirlar.insert(anahtar, {i});
        } else {
            it->append(i);
        }
    }
};

} // namespace

void karsilastir(Denetim& D, const Hazirlik& hz, const QList<AktarimSatiri>& satirlar) {
    const Json& kural = hz.kural;
    const Json& ayarlar = json_al(kural, "ayarlar");
    const HareketListesi& yazilan = hz.yazilan;
    const QString& banka = hz.banka_kod;
    const bool ek_ayir = hz.EK_AYIR;
    const QString& ek_kod = hz.ek_kod;
    const QString varsayilan = json_metin(json_al(json_al(kural, "varsayilan_hesap"), "kod"));
    const QString fis_eki = json_metin(json_al(ayarlar, "fis_eki")).trimmed();

    // Groupings.
    Gruplar evraklar;
    for (int i = 0; i < satirlar.size(); ++i) evraklar.ekle(satirlar[i].evrak_no, i);
    QStringList beklenen_sira;
    QHash<QString, int> beklenen;  // document number -> written movement (the later one wins)
    for (int i = 0; i < yazilan.size(); ++i) {
        if (!beklenen.contains(yazilan[i].evrak_no)) beklenen_sira << yazilan[i].evrak_no;
        beklenen[yazilan[i].evrak_no] = i;
    }
    QStringList ortak;
    for (const QString& no : beklenen_sira)
        if (evraklar.satirlar.contains(no)) ortak << no;
    QMap<QString, QList<int>> fisler;  // ascending voucher number
    for (int i = 0; i < satirlar.size(); ++i) fisler[satirlar[i].fis_no] << i;

    // 1, 2: presence.
    QStringList eksik;
    for (const QString& no : beklenen_sira) {
        if (evraklar.satirlar.contains(no)) continue;
        const Hareket& h = yazilan[beklenen[no]];
        eksik << QStringLiteral("%1 | %2 %3 | %4").arg(no, gun(h.tarih), para(h.tutar), h.aciklama.left(55));
    }
    D.kontrol(QStringLiteral("Bütünlük: ekstredeki her hareket dosyada var mı"), eksik,
              QStringLiteral("%1 hareketin tamamı dosyada").arg(yazilan.size()), QStringLiteral("hareket"));
    QStringList fazla;
    for (const QString& no : evraklar.sira) {
        if (beklenen.contains(no)) continue;
        QStringList nolar;
        for (int i : evraklar.satirlar[no]) nolar << QString::number(satirlar[i].satir);
        fazla << QStringLiteral("%1 (satır %2)").arg(no, nolar.join(QStringLiteral(", ")));
    }
    D.kontrol(QStringLiteral("Fazlalık: dosyada ekstrede olmayan kayıt"), fazla, QStringLiteral("fazladan kayıt yok"),
              QStringLiteral("kayıt"));

    // 3-15: per common document, then per row.
    QStringList l3, l4, l5, l6, l7_yon, l7_eksik, l8, l10, l11, l12, l13, l14, l15;
    const QStringList bos_sutunlar = {QStringLiteral("Miktar"), QStringLiteral("Para Birimi"), QStringLiteral("Kur"),
                                      QStringLiteral("Döviz Tutar")};
    for (const QString& no : ortak) {
        const Hareket& h = yazilan[beklenen[no]];
        const QList<int>& g = evraklar.satirlar[no];
        const QString yer = QStringLiteral("satır %1 | %2").arg(satirlar[g.first()].satir).arg(h.aciklama.left(48));

        double tb = 0, ta = 0, banka_b = 0, banka_a = 0, karsi = 0;
        bool banka_var = false, karsi_var = false;
        QStringList mevcut;
        for (int i : g) {
            const AktarimSatiri& x = satirlar[i];
            tb += x.borc;
            ta += x.alacak;
            if (x.hesap == banka) {
                banka_var = true;
                banka_b += x.borc;
                banka_a += x.alacak;
            } else {
                mevcut << x.hesap;
                if (x.hesap == h.hesap) {
                    karsi_var = true;
                    karsi += x.borc + x.alacak;
                }
            }
        }
        if (farkli(tb, ta))
            l3 << QStringLiteral("%1 | borç %2 ≠ alacak %3").arg(yer, para(yuvarla2(tb)), para(yuvarla2(ta)));

        const int beklenen_satir = hareket_satir_sayisi(h, ek_ayir);
        if (g.size() != beklenen_satir)
            l4 << QStringLiteral("%1 | %2 satır, beklenen %3").arg(yer, QString::number(g.size()), QString::number(beklenen_satir));

        // Bank leg. With the overdraft split a movement whose demand balance did not change has
        // no bank line by design, so a document without one is only reported when a bank amount
        // was expected.
        const double banka_tutari = ek_ayir ? h.d_bak : h.tutar;
        if (!banka_var) {
            if (!sifir(banka_tutari)) l7_eksik << QStringLiteral("%1 | %2 satırı yok").arg(yer, banka);
        } else if (banka_tutari < -TOL && farkli(banka_a, -banka_tutari)) {
            l7_yon << QStringLiteral("%1 | banka alacak %2, beklenen %3")
                          .arg(yer, para(yuvarla2(banka_a)), para(yuvarla2(-banka_tutari)));
        } else if (banka_tutari > TOL && farkli(banka_b, banka_tutari)) {
            l7_yon << QStringLiteral("%1 | banka borç %2, beklenen %3")
                          .arg(yer, para(yuvarla2(banka_b)), para(yuvarla2(banka_tutari)));
        }

        // Counter accounts. A zero amount that only moves the overdraft has no counter line.
        mevcut = sirali_farkli(mevcut);
        QStringList beklenen_kodlar;
        if (h.virman && ek_ayir)
            beklenen_kodlar = {ek_kod};
        else if (ek_ayir && std::abs(h.d_ek) > TOL)
            beklenen_kodlar = karsi_satiri_var_mi(h, true) ? sirali_farkli({h.hesap, ek_kod}) : QStringList{ek_kod};
        else
            beklenen_kodlar = {h.hesap};
        if (mevcut != beklenen_kodlar) {
            l5 << QStringLiteral("%1 | dosyada %2, kurala göre %3 (%4)")
                      .arg(yer, mevcut.join(QStringLiteral(", ")), beklenen_kodlar.join(QStringLiteral(", ")),
                           h.kural.left(34));
        } else if (!h.virman && karsi_var && farkli(karsi, std::abs(h.tutar))) {
            l6 << QStringLiteral("%1 | %2 yazılmış, ekstrede %3")
                      .arg(yer, para(yuvarla2(karsi)), para(yuvarla2(std::abs(h.tutar))));
        }

        const QString fis_gunu = h.fis_tarihi ? gun(*h.fis_tarihi) : QString();
        for (int i : g) {
            const AktarimSatiri& x = satirlar[i];
            const QString s = QString::number(x.satir);
            if (x.borc > TOL && x.alacak > TOL)
                l6 << QStringLiteral("satır %1 | aynı satırda hem borç (%2) hem alacak (%3) dolu")
                          .arg(s, para(x.borc), para(x.alacak));
            if (x.borc < -TOL || x.alacak < -TOL)
                l6 << QStringLiteral("satır %1 | negatif tutar: borç %2 alacak %3").arg(s, para(x.borc), para(x.alacak));
            if (sifir(x.borc) && sifir(x.alacak)) l6 << QStringLiteral("satır %1 | borç ve alacak birlikte sıfır").arg(s);
            if (x.hesap.isEmpty())
                l8 << QStringLiteral("satır %1 | hesap kodu boş").arg(s);
            else if (!hz.plan.contains(x.hesap))
                l8 << QStringLiteral("satır %1 | %2 hesap planında yok").arg(s, x.hesap);
            if (x.fis_no != h.fis_no) l10 << QStringLiteral("satır %1 | %2, beklenen %3").arg(s, x.fis_no, h.fis_no);
            if (!x.evrak_tarihi.tarih_mi() || x.evrak_tarihi.gun() != h.tarih.date())
                l12 << QStringLiteral("satır %1 | evrak tarihi %2, hareket %3").arg(s, hucre_metni(x.evrak_tarihi), gun(h.tarih));
            if (!x.fis_tarihi.tarih_mi() || !h.fis_tarihi || x.fis_tarihi.gun() != h.fis_tarihi->date())
                l11 << QStringLiteral("satır %1 | fiş tarihi %2, beklenen %3").arg(s, hucre_metni(x.fis_tarihi), fis_gunu);
            const QString belge = hucre_metni(x.belge);
            if (belge != hz.belge_turu)
                l13 << QStringLiteral("satır %1 | belge türü '%2', beklenen '%3'").arg(s, belge, hz.belge_turu);
            if (x.detay.trimmed() != h.aciklama.left(250).trimmed())
                l14 << QStringLiteral("satır %1 | detay açıklama ekstre metniyle aynı değil").arg(s);
            const HucreDegeri* bos[] = {&x.miktar, &x.pb, &x.kur, &x.doviz};
            for (int c = 0; c < 4; ++c)
                if (!bos_hucre(*bos[c]))
                    l15 << QStringLiteral("satır %1 | %2 dolu: %3").arg(s, bos_sutunlar[c], hucre_metni(*bos[c]));
        }
    }

    // Codes used in the whole workbook.
    QStringList kodlar;
    for (const AktarimSatiri& x : satirlar)
        if (!x.hesap.isEmpty()) kodlar << x.hesap;
    kodlar = sirali_farkli(kodlar);
    QStringList l9;
    for (const TdhpIhlali& t : tdhp_ihlalleri(kodlar, kural))
        l9 << QStringLiteral("%1 (%2) — %3 Kullanılması gereken: %4").arg(t.kod, t.ad, t.sebep, t.yerine);

    const QString hareket = QStringLiteral("hareket"), satir = QStringLiteral("satır");
    D.kontrol(QStringLiteral("Fiş içi denge (borç = alacak)"), l3,
              QStringLiteral("%1 hareketin tamamı dengeli").arg(ortak.size()), hareket);
    D.kontrol(QStringLiteral("Satır sayısı (ek hesap ayrıştırma: %1)").arg(ek_ayir ? QStringLiteral("AÇIK") : QStringLiteral("KAPALI")),
              l4, QStringLiteral("her hareket beklenen satır sayısında"), hareket);
    D.kontrol(QStringLiteral("Karşı hesap kurala uygun mu"), l5,
              QStringLiteral("%1 hareketin hesabı kural motoruyla birebir").arg(ortak.size()), hareket);
    D.kontrol(QStringLiteral("Tutarlar (ekstreyle aynı, tek yönlü, pozitif)"), l6,
              QStringLiteral("tutarlar ekstreyle aynı; her satır tek yönlü ve pozitif"), satir);
    D.kontrol(QStringLiteral("Banka bacağı ve yönü"), l7_yon + l7_eksik,
              QStringLiteral("her fişte %1 var, eksi tutar alacak / artı tutar borç").arg(banka), satir);
    D.kontrol(QStringLiteral("Hesap kodları hesap planında var mı"), l8,
              QStringLiteral("tüm hesap kodları hesap planında kayıtlı"), satir);
    D.kontrol(QStringLiteral("TDHP doğrudan kayıt uygunluğu"), l9,
              QStringLiteral("%1 hesabın tamamı banka fişinden doğrudan yazılabilir").arg(kodlar.size()), satir);
    D.kontrol(QStringLiteral("Fiş No kuralı"), l10, QStringLiteral("tüm satırlarda fiş no doğru"), satir);
    D.kontrol(QStringLiteral("Fiş Tarihi kuralı"), l11, QStringLiteral("tüm satırlarda fiş tarihi doğru"), satir);
    D.kontrol(QStringLiteral("Evrak Tarihi = hareketin işlem tarihi"), l12, QStringLiteral("tüm satırlarda doğru"), satir);
    D.kontrol(QStringLiteral("Belge Türü = %1").arg(hz.belge_turu), l13,
              QStringLiteral("tüm satırlarda %1").arg(hz.belge_turu), satir);
    D.kontrol(QStringLiteral("Detay Açıklama = ekstre metni"), l14,
              QStringLiteral("tüm satırlar ekstre açıklamasıyla birebir"), satir);
    D.kontrol(QStringLiteral("Boş kalması gereken sütunlar"), l15,
              QStringLiteral("Miktar / Para Birimi / Kur / Döviz Tutar boş"), satir);

    // 16-19: per voucher, ascending number.
    const std::optional<QMap<QString, int>>& bolunen = hz.fis_no_kaynagi.bolunen;
    const bool bolundu = bolunen && !bolunen->isEmpty();
    const bool ay_kapsami = json_metin(json_al(json_al(kural, "fis_no"), "kapsam")) == QLatin1String("ay");
    const QString bicim_adi = fis_eki.isEmpty() ? QStringLiteral("GGAAYYYY") : QStringLiteral("GGAAYYYY-") + fis_eki;
    const QRegularExpression bicim(
        QStringLiteral("^\\d{8}") + (fis_eki.isEmpty() ? QString() : u'-' + QRegularExpression::escape(fis_eki)) +
        (bolundu ? QStringLiteral("(?:-\\d+)?") : QString()) + u'$');
    QStringList l16, l17, l18, l19;
    for (auto it = fisler.cbegin(); it != fisler.cend(); ++it) {
        const QString& no = it.key();
        double tb = 0, ta = 0;
        QStringList tarihler, aciklamalar;
        HareketListesi fistekiler;
        for (int i : *it) {
            const AktarimSatiri& x = satirlar[i];
            tb += x.borc;
            ta += x.alacak;
            const QString t = hucre_metni(x.fis_tarihi);
            if (!tarihler.contains(t)) tarihler << t;
            if (!aciklamalar.contains(x.fis_aciklama)) aciklamalar << x.fis_aciklama;
            if (beklenen.contains(x.evrak_no)) fistekiler << yazilan[beklenen[x.evrak_no]];
        }
        if (farkli(tb, ta)) l16 << QStringLiteral("%1 | borç %2 ≠ alacak %3").arg(no, para(yuvarla2(tb)), para(yuvarla2(ta)));
        if (tarihler.size() > 1) l17 << QStringLiteral("%1 | tek fişte %2 farklı fiş tarihi").arg(no, QString::number(tarihler.size()));
        if (aciklamalar.size() > 1) {
            l18 << QStringLiteral("%1 | tek fişte %2 farklı fiş açıklaması").arg(no, QString::number(aciklamalar.size()));
        } else if (!fistekiler.isEmpty()) {
            const QString bek = fis_aciklamasi(kural, fistekiler);
            if (aciklamalar.first() != bek) l18 << QStringLiteral("%1 | '%2', beklenen '%3'").arg(no, aciklamalar.first(), bek);
        }
        if (ay_kapsami && !bicim.match(no).hasMatch()) l19 << QStringLiteral("%1 | beklenen biçim %2").arg(no, bicim_adi);
    }
    const QString fis = QStringLiteral("fiş");
    D.kontrol(QStringLiteral("Fiş bazında denge"), l16,
              QStringLiteral("%1 fişin tamamı dengeli (%2)").arg(fisler.size()).arg(fisler.keys().join(QStringLiteral(", "))),
              fis);
    D.kontrol(QStringLiteral("Bir fişte tek tarih"), l17, QStringLiteral("her fişte tek fiş tarihi"), fis);
    D.kontrol(QStringLiteral("Fiş Açıklama kuralı"), l18, QStringLiteral("her fiş '<AY> BANKA HAREKETLERİ' biçiminde"), fis);
    D.kontrol(QStringLiteral("Fiş No biçimi"), l19, QStringLiteral("tüm fiş no'lar beklenen biçimde"), fis);

    // 20-22: limits and uniqueness.
    QStringList l20;
    int en_buyuk = 0;
    for (auto it = fisler.cbegin(); it != fisler.cend(); ++it) {
        const int n = int(it->size());
        en_buyuk = std::max(en_buyuk, n);
        if (n > VELON_DETAY_SINIRI)
            l20 << QStringLiteral("%1 | %2 detay (Velon sınırı %3)")
                       .arg(it.key(), QString::number(n), QString::number(VELON_DETAY_SINIRI));
    }
    D.kontrol(QStringLiteral("Fiş detay sınırı (Velon 400)"), l20,
              QStringLiteral("%1 fişin tamamı sınır içinde (en büyüğü %2 detay)").arg(fisler.size()).arg(en_buyuk), fis);
    if (bolundu) {
        QStringList parcalar;
        for (auto it = bolunen->cbegin(); it != bolunen->cend(); ++it)
            parcalar << QStringLiteral("%1 -> %2 parça").arg(it.key(), QString::number(it.value()));
        D.ekle(QStringLiteral("Bölünen fişler"), UYARI,
               QStringLiteral("%1 fiş %2 satırlık parçalara bölündü (Velon 400 detay sınırı)")
                   .arg(bolunen->size())
                   .arg(hz.fis_detay_siniri.value_or(FIS_DETAY_SINIRI)),
               parcalar);
    }
    QStringList l22;
    for (const QString& no : evraklar.sira) {
        QSet<QString> ciftler;
        for (int i : evraklar.satirlar[no]) ciftler.insert(satirlar[i].fis_no + QChar(0x1F) + hucre_metni(satirlar[i].evrak_tarihi));
        if (ciftler.size() > 1) l22 << no;
    }
    D.kontrol(QStringLiteral("Evrak No benzersizliği"), l22,
              QStringLiteral("%1 evrak no, her biri tek harekete ait").arg(evraklar.sira.size()), QStringLiteral("evrak no"));

    // 23: bank reconciliation.
    double net = 0;
    for (const AktarimSatiri& x : satirlar)
        if (x.hesap == banka) net += x.borc - x.alacak;
    net = yuvarla2(net);
    const double degisim = hz.donem.isEmpty() ? 0.0 : yuvarla2(hz.donem.last().bakiye - hz.ACILIS_BAK);
    double atlanan = 0;
    for (const Hareket& h : hz.atlananlar) atlanan += h.tutar;
    atlanan = yuvarla2(atlanan);
    const double fark = yuvarla2(net + atlanan - degisim);
    const QString mutabakat = QStringLiteral("Banka hesabı mutabakatı");
    if (std::abs(fark) <= TOL) {
        D.ekle(mutabakat, OK,
               QStringLiteral("%1 dönem hareketi %2 TL = ekstre bakiye değişimi%3")
                   .arg(banka, para(net),
                        hz.atlananlar.isEmpty() ? QString()
                                                : QStringLiteral(" (+ karşı bankada yazılan %1 TL virman)").arg(para(atlanan))));
    } else if (!ek_ayir) {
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

    // 24: general balance.
    double tb = 0, ta = 0;
    for (const AktarimSatiri& x : satirlar) {
        tb += x.borc;
        ta += x.alacak;
    }
    tb = yuvarla2(tb);
    ta = yuvarla2(ta);
    if (std::abs(tb - ta) > TOL)
        D.ekle(QStringLiteral("Genel denge"), HATA, QStringLiteral("borç %1 ≠ alacak %2").arg(para(tb), para(ta)));
    else
        D.ekle(QStringLiteral("Genel denge"), OK, QStringLiteral("borç = alacak = %1 TL").arg(para(tb)));

    // 25: the movements left on the default account, never cut.
    QStringList bekleyen;
    double bekleyen_toplam = 0;
    for (const Hareket& h : yazilan) {
        if (h.hesap != varsayilan) continue;
        bekleyen_toplam += h.tutar;
        bekleyen << QStringLiteral("%1 | %2 | %3").arg(gun(h.tarih), para(h.tutar), h.aciklama.left(70));
    }
    const QString bekleyen_adi = QStringLiteral("%1 hesabına düşenler").arg(varsayilan);
    if (!bekleyen.isEmpty())
        D.ekle(bekleyen_adi, UYARI,
               QStringLiteral("%1 hareket kural bulamadı (%2 TL)").arg(bekleyen.size()).arg(para(yuvarla2(bekleyen_toplam))),
               bekleyen);
    else
        D.ekle(bekleyen_adi, OK, QStringLiteral("yok, tüm hareketler eşleşti"));
}

} // namespace banka_aktarim::denetim
