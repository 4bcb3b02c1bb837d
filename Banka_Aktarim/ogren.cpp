/*
 * Teaches account choices for statement descriptions and keeps them as records under the
 * description's fingerprint. `baglam` builds the shared state from the same preparation step the
 * rest of the module uses, and every command works on that one object. `analiz` and `listele` only
 * read it; `sorarak`, `excelden` and `unut` change the records in memory and end in
 * kaydet_ve_hatirlat, which writes them to disk. New pairings pass ogrenme_dogrula before
 * kayit_yap stores them, so the checks must stay ahead of the storing.
 */
#include "Banka_Aktarim/ogren.h"

#include "Banka_Aktarim/hazirlik.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Fis_Ortak/fis_okuyucu.h"

#include <QDate>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <cmath>

namespace banka_aktarim::ogren {

using altyapi::qs;
using altyapi::ss;

namespace {

// Pads but never cuts, so a longer text pushes the rest of its row to the right; callers shorten
// with left() where a column must hold.
QString sol(const QString& s, int n) { return s.leftJustified(n, u' '); }
QString sag(const QString& s, int n) { return s.rightJustified(n, u' '); }
QString gun_metni(const QDateTime& t) { return t.date().toString(QStringLiteral("dd.MM.yyyy")); }
QString iso(const QDateTime& t) { return t.date().toString(QStringLiteral("yyyy-MM-dd")); }
QString cizgi(QChar c, int n) { return QString(n, c); }

// A movement is waiting while it still sits on the default account, that is, while nothing has
// given it one of its own.
bool bekliyor(const Baglam& C, const Hareket& h) { return h.hesap == C.vars_kod; }

double toplam(const BaglamHareketleri& l) {
    altyapi::KurusToplami t;
    for (const auto& h : l) t += h.tutar;
    return t.tl();
}

// The name in the rule file comes first; the firm argument stands in when it is empty.
QString firma_adi(const Baglam& C) {
    const QString f = json_metin(json_al(C.kural, "firma"));
    return f.isEmpty() ? C.firma : f;
}

BaglamHareketleri bekleyenler(const Baglam& C) {
    BaglamHareketleri l;
    for (const auto& h : C.hareketler)
        if (bekliyor(C, h)) l << h;
    return l;
}

// Learned records in fingerprint order (code-point order of the UTF-8 keys).
std::vector<std::pair<std::string, const Json*>> sirali_kayitlar(const Baglam& C) {
    // `listele` prints numbers in this order and `unut` accepts them, so both must use this list.
    // The pointers lead into the context's own records and must not be used once the record they
    // point at is erased.
    std::vector<std::pair<std::string, const Json*>> l;
    for (auto it = C.ogrenilen.kayitlar.begin(); it != C.ogrenilen.kayitlar.end(); ++it) l.emplace_back(it.key(), &it.value());
    std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return l;
}

QString ogrenilen_hatasi(const JsonOkumaHatasi& e) {
    return QStringLiteral("HATA: öğrenilmiş eşleştirmeler okunamadı (geçerli JSON değil): %1\n  Ayrıntı: %2\n  Çözüm: "
                          "dosyayı düzeltin ya da yedeğinden geri yükleyin.")
        .arg(e.yol(), e.ayrinti());
}

} // namespace

QString uretim_komutu(const QString& firma) { return QStringLiteral("banka_aktarim ") + firma; }
QString ogren_komutu(const QString& firma, const QString& secenek) {
    return QStringLiteral("banka_aktarim_ogren ") + firma + u' ' + secenek;
}

// ---- Context ------------------------------------------------------------------------------------

Baglam baglam(const QString& firma, const QString& kural_yolu, bool tespit_uygula) {
    // Builds the state for one run. A missing firm folder stops here, before any preparation
    // starts.
    const QString dizin = firma_dizini(firma);
    if (!QFileInfo(dizin).isDir()) throw altyapi::MotorDurdu(QStringLiteral("HATA: firma klasörü yok: %1").arg(dizin));
    HazirlikSecenekleri sec;
    sec.uretim = false;
    sec.tespit_uygula = tespit_uygula;
    Hazirlik hz = hareketleri_hazirla(firma, kural_yolu, sec);
    // Only this early stop ends the run; after the others the context is still built from what the
    // preparation returned.
    if (hz.erken_durma == ErkenDurma::FisEkiYok) throw altyapi::MotorDurdu(hz.durma_metni);

    Baglam C;
    C.firma = firma;
    C.dizin = hz.dizin;
    C.kural = hz.kural;
    C.plan = hz.plan;
    C.ham_hareketler = hz.donem_bilgi.ham;
    C.donem_kismi = hz.donem_bilgi.kismi;
    C.ekstre_yolu = hz.ekstre_yolu;
    C.banka_kod = hz.banka_kod;
    C.vars_kod = json_metin(json_al(json_al(C.kural, "varsayilan_hesap"), "kod"));
    const Json& ayarlar = json_al(C.kural, "ayarlar");
    // After an early stop the prepared value is not used; the setting is read directly and counts
    // as off when absent.
    C.ek_ayir = hz.erken_durma != ErkenDurma::Yok ? kural_anahtari(json_al(ayarlar, "ek_hesap_ayristir"), false) : hz.EK_AYIR;
    const QString ek_yazili = json_metin(json_al(ayarlar, "ek_hesap_kodu"));
    try {
        C.ek_kod = ek_hesap_coz(C.plan.kodlar(), ek_yazili).kod;
    } catch (const altyapi::MotorDurdu&) {
        // A code that cannot be resolved does not stop the run; the text written in the rules is
        // kept instead.
        C.ek_kod = ek_yazili;
    }
    // Trimmed here because hesap_dogrula looks up a trimmed code.
    for (const QString& k : json_metin_listesi(json_al(C.kural, "hesap_plani_disi_kodlar"))) C.disi.insert(k.trimmed());
    // Records the preparation already loaded are reused; otherwise they are read now, and a JSON
    // error is turned into a stop that names the file and the remedy.
    if (hz.ogrenilen) {
        C.ogrenilen = *hz.ogrenilen;
    } else {
        const QSet<QString> ele = eleme_kumesi(C.kural);
        try {
            C.ogrenilen = ogrenilen_yukle(C.dizin, &ele, C.banka_kod);
        } catch (const JsonOkumaHatasi& e) {
            throw altyapi::MotorDurdu(ogrenilen_hatasi(e));
        }
    }
    for (const Hareket& h : hz.donem) {
        BaglamHareketi b;
        // Copies the movement into the base part of the extended type, then adds the fingerprint
        // once, so later steps group and look up without computing it again.
        static_cast<Hareket&>(b) = h;
        b.pi = parmak_izi(h.aciklama);
        C.hareketler << b;
    }
    return C;
}

// ---- Gate -----------------------------------------------------------------------------------------

Dogrulama hesap_dogrula(const QString& kod_, const HesapPlani& plan, const QString& banka_kod, const QString& vars_kod,
                        const QSet<QString>& disi) {
    // The checks run from the code's form to its place in the plan, and the first failure supplies
    // the reason. The form message quotes the untrimmed input so the user sees what was typed.
    const QString kod = kod_.trimmed();
    if (kod.isEmpty() || !hesap_kodu_mu(kod))
        return {false, QStringLiteral("geçersiz hesap kodu biçimi: '%1'").arg(kod_)};
    if (kod == banka_kod) return {false, QStringLiteral("banka hesabının kendisine öğrenme yapılmaz (%1)").arg(kod)};
    if (kod == vars_kod) return {false, QStringLiteral("varsayılan/bekleyen hesaba öğrenme yapılmaz (%1)").arg(kod)};
    // A code outside the plan is still accepted when the rules list it as such.
    if (!plan.contains(kod) && !disi.contains(kod))
        return {false, QStringLiteral("%1 hesap planında yok. Önce Velon'da açın (veya kural dosyasındaki "
                                      "hesap_plani_disi_kodlar listesine ekleyin).")
                           .arg(kod)};
    // Voucher lines need an account without sub-accounts, so a heading is refused even though it
    // is in the plan.
    if (baslik_mi(plan, kod))
        return {false, QStringLiteral("%1 bir başlık hesabı (alt hesapları var) — Velon başlık hesaba fiş satırı "
                                      "almaz; alt hesaplarından birini seçin.")
                           .arg(kod)};
    return {true, {}};
}

Dogrulama hesap_dogrula(const QString& kod, const Baglam& C) {
    return hesap_dogrula(kod, C.plan, C.banka_kod, C.vars_kod, C.disi);
}

// The fingerprint is judged before the account, so a refused fingerprint gives its own reason
// whatever account was chosen.
Dogrulama ogrenme_dogrula(const QString& pi, const QString& kod, const Baglam& C) {
    if (yalniz_islem_turu(pi)) return {false, islem_turu_reddi(pi)};
    return hesap_dogrula(kod, C);
}

// ---- Records --------------------------------------------------------------------------------------

QString kayit_yap(Baglam& C, const QString& pi, const QString& kod, const QDateTime& ornek_tarih,
                  const QString& ornek_aciklama, const QString& kaynak, int adet) {
    // Stores a pairing in memory only and tells which of three things happened: "yeni",
    // "guncellendi" or "pekisti". It checks nothing itself; callers validate first, and the file
    // changes only in kaydet_ve_hatirlat.
    const std::string anahtar = ss(pi);
    const QString ad = C.plan.ad(kod);
    const QString gun = iso(ornek_tarih);
    Json& k = C.ogrenilen.kayitlar;
    if (!k.contains(anahtar)) {
        Json r = Json::object();
        r["parmak_izi"] = anahtar;
        r["hesap"] = ss(kod);
        r["hesap_adi"] = ss(ad);
        r["ornek"] = ss(ornek_aciklama.left(150));
        r["kaynak"] = ss(kaynak);
        r["adet"] = adet;
        r["son"] = ss(gun);
        // The day of learning is today, while `son` holds the day of the sample movement.
        r["eklenme"] = ss(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        k[anahtar] = r;
        return QStringLiteral("yeni");
    }
    Json& r = k[anahtar];
    // A different account replaces the old choice and restarts the count, since earlier uses spoke
    // for the other account: 12 uses followed by a change seen on 3 movements leaves 3. The date
    // the record was added stays.
    if (json_metin(json_al(r, "hesap")) != kod) {
        r["hesap"] = ss(kod);
        r["hesap_adi"] = ss(ad);
        r["kaynak"] = ss(kaynak);
        r["adet"] = adet;
        r["son"] = ss(gun);
        r["ornek"] = ss(ornek_aciklama.left(150));
        return QStringLiteral("guncellendi");
    }
    const Json& eski = json_al(r, "adet");
    // A record without a numeric count is taken as used once, so adding 2 gives 3; a stored 5
    // would give 7.
    r["adet"] = (eski.is_number() ? eski.get<int>() : 1) + adet;
    const QString son = json_metin(json_al(r, "son"));
    // Both days are YYYY-MM-DD, so comparing the texts compares the dates. An older movement never
    // moves the last day back.
    if (gun > son) r["son"] = ss(gun);
    return QStringLiteral("pekisti");
}

// ---- Candidates -----------------------------------------------------------------------------------

QList<Aday> adaylar(const QString& aciklama, const Json& kural, const HesapPlani& plan, const QString& banka_kod, int n,
                    std::optional<double> tutar) {
    // Suggests accounts whose names share words with the description. The words go into a set
    // because each one is looked up for every account name in the plan.
    const QStringList kel = kelimele(cari_metni(aciklama, tutar));
    const QSet<QString> metin(kel.cbegin(), kel.cend());
    const QSet<QString> ele = eleme_kumesi(kural);
    struct Puanli {
        Aday a;
        int adet;
        int uzunluk;
    };
    QList<Puanli> l;
    for (const auto& [kod, ad] : plan.ogeler()) {
        // Only codes with at least two dots are offered: 320.01.001 qualifies, 320.01 does not.
        // The bank's own account is left out as well.
        if (kod.count(u'.') < 2 || kod == banka_kod) continue;
        QStringList eslesen;
        int uzunluk = 0;
        for (const QString& w : kelimele(ad)) {
            // Words on the elimination list, words under three characters and repeats do not
            // count, so a name cannot gain points by saying the same word twice.
            if (ele.contains(w) || w.size() < 3 || eslesen.contains(w)) continue;
            bool rakam = true;
            for (QChar c : w)
                if (!c.isDigit()) rakam = false;
            // A word of digits alone is no sign of a name, even when it also stands in the
            // description.
            if (rakam || !metin.contains(w)) continue;
            eslesen << w;
            uzunluk += int(w.size());
        }
        if (!eslesen.isEmpty()) l << Puanli{{kod, ad, eslesen}, int(eslesen.size()), uzunluk};
    }
    // More shared words win, then more letters in them: two words of 9 letters together beat one
    // of 12, but lose to two of 14. The stable sort keeps plan order on a tie.
    std::stable_sort(l.begin(), l.end(), [](const Puanli& a, const Puanli& b) {
        return a.adet != b.adet ? a.adet > b.adet : a.uzunluk > b.uzunluk;
    });
    QList<Aday> s;
    for (int i = 0; i < l.size() && i < n; ++i) s << l[i].a;
    return s;
}

// Groups movements by fingerprint, both groups and members in order of first appearance. The hash
// keeps positions, not pointers, because appending to the list may move its elements.
QList<QPair<QString, BaglamHareketleri>> gruplar_pi(const BaglamHareketleri& hareketler) {
    QList<QPair<QString, BaglamHareketleri>> g;
    QHash<QString, int> yer;
    for (const auto& h : hareketler) {
        // Movements without a fingerprint share one group under BOS_PI; that key is only for
        // display and must not be stored as a record.
        const QString k = h.pi.isEmpty() ? BOS_PI : h.pi;
        auto it = yer.find(k);
        if (it == yer.end()) {
            yer.insert(k, int(g.size()));
            g.append({k, {h}});
        } else {
            g[*it].second << h;
        }
    }
    return g;
}

// ---- Saving ---------------------------------------------------------------------------------------

void kaydet_ve_hatirlat(const Baglam& C, int degisiklik, const altyapi::Cikti& cikti) {
    // With nothing changed the file is not written, so its content stays exactly as it was.
    if (degisiklik <= 0) {
        cikti(QString());
        cikti(QStringLiteral("Değişiklik yok, ogrenilen.json aynı kaldı."));
        return;
    }
    const QString yol = ogrenilen_kaydet(C.dizin, C.ogrenilen, firma_adi(C));
    cikti(QString());
    cikti(QStringLiteral("Kaydedildi: %1 (%2 kayıt)").arg(yol, QString::number(C.ogrenilen.kayitlar.size())));
    // Saving changes only the records; the transfer workbook shows the new choices after it has
    // been produced again, hence the reminder.
    cikti(QStringLiteral("Şimdi yeniden üretin: ") + uretim_komutu(C.firma));
}

// ---- Analysis -------------------------------------------------------------------------------------

void analiz(const Baglam& C, const altyapi::Cikti& cikti) {
    // Prints a report and changes nothing: recognition rate, decision sources, all groups, then
    // candidates for the waiting ones.
    cikti(cizgi(u'=', 78));
    cikti(QStringLiteral("EKSTRE ANALİZİ — %1").arg(firma_adi(C)));
    cikti(cizgi(u'=', 78));
    // Has to return early: first() and last() need an element, and the rate below divides by the
    // number of movements.
    if (C.hareketler.isEmpty()) {
        cikti(QStringLiteral("Dönem   : seçili dönemde hareket yok | 0 hareket"));
        cikti(QStringLiteral("Öğrenilen kayıt: %1 (ogrenilen.json)").arg(C.ogrenilen.kayitlar.size()));
        return;
    }
    const BaglamHareketleri bek = bekleyenler(C);
    const int toplam_adet = int(C.hareketler.size());
    const int taninan = toplam_adet - int(bek.size());
    cikti(QStringLiteral("Dönem   : %1 – %2 | %3 hareket")
              .arg(gun_metni(C.hareketler.first().tarih), gun_metni(C.hareketler.last().tarih),
                   QString::number(toplam_adet)));
    cikti(QStringLiteral("Öğrenilen kayıt: %1 (ogrenilen.json)").arg(C.ogrenilen.kayitlar.size()));
    // One substitution: the "%%3" leaves "%<percent>" behind, which a further .arg() would fill again.
    cikti(QStringLiteral("Tanıma  : %1/%2 hareket (%%3) | bekleyen: %4")
              .arg(QString::number(taninan), QString::number(toplam_adet),
                   QString::asprintf("%.0f", 100.0 * taninan / toplam_adet), QString::number(bek.size())));

    cikti(QString());
    cikti(sol(QStringLiteral("KARAR KAYNAĞI"), 28) + u' ' + sag(QStringLiteral("HAREKET"), 8) + u' ' +
          sag(QStringLiteral("TUTAR"), 16));
    cikti(cizgi(u'-', 56));
    QMap<QString, QPair<int, altyapi::KurusToplami>> kaynak;
    for (const auto& h : C.hareketler) {
        // The rule text is cut at " (", so decisions that differ only in the bracketed detail add
        // up in one row.
        auto& k = kaynak[h.kural.section(QStringLiteral(" ("), 0, 0)];
        k.first += 1;
        k.second += h.tutar;
    }
    for (auto it = kaynak.cbegin(); it != kaynak.cend(); ++it)
        cikti(sol(it.key().left(28), 28) + u' ' + sag(QString::number(it->first), 8) + u' ' + sag(para(it->second.tl()), 16));

    cikti(QString());
    cikti(sol(QStringLiteral("ADET"), 5) + sol(QStringLiteral("SON"), 10) + sag(QStringLiteral("TUTAR TOPL."), 14) +
          QStringLiteral("  ") + sol(QStringLiteral("HESAP"), 13) + QStringLiteral("PARMAK İZİ"));
    cikti(cizgi(u'-', 78));
    auto gruplar = gruplar_pi(C.hareketler);
    // Waiting groups come first, then larger ones; equal sizes keep their order of appearance. A
    // group's state is read from its first movement.
    std::stable_sort(gruplar.begin(), gruplar.end(), [&](const auto& a, const auto& b) {
        const bool ba = bekliyor(C, a.second.first()), bb = bekliyor(C, b.second.first());
        if (ba != bb) return ba;
        return a.second.size() > b.second.size();
    });
    for (const auto& [pi, l] : gruplar) {
        const BaglamHareketi& o = l.last();
        cikti((o.hesap == C.vars_kod ? QStringLiteral(">>") : QStringLiteral("  ")) + sol(QString::number(l.size()), 3) +
              sol(gun_metni(o.tarih), 10) + sag(para(toplam(l)), 14) + QStringLiteral("  ") + sol(o.hesap, 13) +
              pi.left(38));
    }

    if (bek.isEmpty()) {
        cikti(QString());
        cikti(QStringLiteral("Bekleyen yok — tüm hareketler tanındı."));
        return;
    }
    cikti(QString());
    cikti(cizgi(u'=', 78));
    cikti(QStringLiteral("BEKLEYENLER (%1 hareket) — '>>' işaretliler. Aday hesaplar:").arg(bek.size()));
    cikti(cizgi(u'=', 78));
    // Groups only the waiting movements again, so these counts and totals leave out any recognised
    // movement.
    for (const auto& [pi, l] : gruplar_pi(bek)) {
        const BaglamHareketi& o = l.last();
        cikti(QString());
        cikti(QStringLiteral("%1× %2 | son: %3 | toplam %4").arg(l.size()).arg(pi.left(50), gun_metni(o.tarih), para(toplam(l))));
        cikti(QStringLiteral("   örnek: %1").arg(o.aciklama.left(70)));
        const QList<Aday> a = adaylar(o.aciklama, C, 3);
        if (a.isEmpty()) cikti(QStringLiteral("   aday : hesap planında benzer isim yok"));
        for (const Aday& x : a)
            cikti(QStringLiteral("   aday : ") + sol(x.kod, 13) + u' ' + sol(x.ad.left(34), 34) +
                  QStringLiteral(" (eşleşen: %1)").arg(x.eslesen.join(QStringLiteral(", "))));
    }
    cikti(QString());
    cikti(QStringLiteral("Öğretmek için: ") + ogren_komutu(C.firma, QStringLiteral("--sor")));
    cikti(QStringLiteral("veya XLSX'te hesap kodunu düzeltip: ") + ogren_komutu(C.firma, QStringLiteral("--excel")));
}

// ---- Asking ---------------------------------------------------------------------------------------

void sorarak(Baglam& C, const Soru& sor, const altyapi::Cikti& cikti) {
    // Asks once per waiting group, so one answer covers every movement with that fingerprint.
    const BaglamHareketleri bek = bekleyenler(C);
    if (bek.isEmpty()) {
        cikti(QStringLiteral("Bekleyen hareket yok — öğretilecek bir şey kalmadı."));
        return;
    }
    const auto gruplar = gruplar_pi(bek);
    cikti(QStringLiteral("Bekleyen %1 hareket, %2 farklı açıklama çekirdeği. Her birine hesap seçin.")
              .arg(bek.size())
              .arg(gruplar.size()));
    cikti(QStringLiteral("Cevap: aday numarası | doğrudan hesap kodu | Enter = atla | q = bitir"));
    cikti(QString());
    int kabul = 0;
    for (int g = 0; g < gruplar.size(); ++g) {
        const auto& [pi, l] = gruplar[g];
        const BaglamHareketi& o = l.last();
        cikti(cizgi(u'-', 78));
        cikti(QStringLiteral("[%1/%2] %3× | toplam %4 | son: %5")
                  .arg(g + 1)
                  .arg(gruplar.size())
                  .arg(l.size())
                  .arg(para(toplam(l)), gun_metni(o.tarih)));
        cikti(QString(7, u' ') + o.aciklama.left(74));
        const QList<Aday> a = adaylar(o.aciklama, C, 5);
        for (int i = 0; i < a.size(); ++i)
            cikti(QStringLiteral("  %1) ").arg(i + 1) + sol(a[i].kod, 13) + u' ' + sol(a[i].ad.left(40), 40) +
                  QStringLiteral(" (%1)").arg(a[i].eslesen.join(QStringLiteral(", "))));
        const std::optional<QString> cevap_ = sor(QStringLiteral("  Seçim: "));
        // No value means the input has ended, unlike an empty answer, which skips one group. The
        // loop is left but the function is not, so answers already accepted are still saved below.
        if (!cevap_) {
            cikti(QStringLiteral("  (girdi kapalı — kalanlar atlandı)"));
            break;
        }
        const QString cevap = cevap_->trimmed();
        if (cevap.compare(QLatin1String("q"), Qt::CaseInsensitive) == 0) break;
        if (cevap.isEmpty()) continue;
        bool sayi = false;
        const int no = cevap.toInt(&sayi);
        // A number within the list picks that candidate; anything else is taken as an account
        // code. With five candidates "2" means the second, while "7" goes to the check as a code.
        const QString kod = (sayi && no >= 1 && no <= a.size()) ? a[no - 1].kod : cevap;
        const Dogrulama d = ogrenme_dogrula(o.pi, kod, C);
        if (!d.gecerli) {
            cikti(QStringLiteral("  ATLANDI: %1").arg(d.sebep));
            continue;
        }
        // The count is the size of the whole group, since the answer applies to all its movements.
        const QString sonuc = kayit_yap(C, o.pi, kod.trimmed(), o.tarih, o.aciklama, QStringLiteral("sor"), int(l.size()));
        ++kabul;
        cikti(QStringLiteral("  ÖĞRENİLDİ (%1): %2 -> %3 %4").arg(sonuc, pi.left(36), kod.trimmed(), C.plan.ad(kod.trimmed())));
    }
    kaydet_ve_hatirlat(C, kabul, cikti);
}

// ---- Corrected workbook ------------------------------------------------------------------------------

QString aktarim_kitabi(const Baglam& C) {
    // Works out where the produced workbook should be. Only movements with a document number count
    // as written, and the period label in the file name is built from those.
    HareketListesi yazilan;
    for (const auto& h : C.hareketler)
        if (!h.evrak_no.isEmpty()) yazilan << h;
    const QString donem = donem_etiketi(yazilan, nullptr, C.donem_kismi);
    return aktarim_xlsx_yolu(C.dizin, C.firma, donem, cikti_hesap_eki(C.kural));
}

void excelden(Baglam& C, const altyapi::Cikti& cikti) {
    // Learns from accounts corrected by hand in the workbook. Its rows are tied back to movements
    // through the document number, compared with what was decided, and every difference that
    // passes the checks becomes a record.
    const bool yazilan_var =
        std::any_of(C.hareketler.cbegin(), C.hareketler.cend(), [](const auto& h) { return !h.evrak_no.isEmpty(); });
    const QString yol = aktarim_kitabi(C);
    if (!yazilan_var || !QFileInfo::exists(yol))
        throw altyapi::MotorDurdu(QStringLiteral("HATA: aktarım dosyası yok: %1\nÖnce üretin: %2").arg(yol, uretim_komutu(C.firma)));
    // The corrected workbook is read from the sheet it opens on.
    const auto okunan = fis_ortak::fis_kitabi_oku(yol, fis_ortak::FisSayfasi::Etkin);
    if (!okunan) throw DosyaOkumaHatasi(okunan.hata().cumle(), {});
    QHash<QString, QStringList> satir_kodlari;
    for (const fis_ortak::FisKitabiSatiri& x : *okunan) {
        const QString fis = x.fis_no.yazi().trimmed();
        const QString evrak = x.evrak_no.yazi().trimmed();
        // A row lacking either number cannot be tied to a movement and is left out.
        if (fis.isEmpty() || evrak.isEmpty()) continue;
        satir_kodlari[evrak] << x.hesap_kodu.yazi().trimmed();
    }

    // Fingerprint -> (code -> sample movement), both in order of first noting.
    QList<QString> pi_sirasi;
    QHash<QString, QList<QPair<QString, BaglamHareketi>>> notlar;
    for (const auto& h : C.hareketler) {
        if (h.evrak_no.isEmpty() || !satir_kodlari.contains(h.evrak_no.trimmed())) continue;
        // With the overdraft split on, these movements also have overdraft lines, so the remaining
        // code would not plainly be the counter account.
        if (C.ek_ayir && (h.virman || std::abs(h.d_ek) > TOL)) continue;
        QStringList karsi;
        // Drops the bank's own line, blanks and repeats. Exactly one code must be left: rows on
        // the bank and on 320.01.005 give 320.01.005, while two different counter codes make the
        // movement unusable.
        for (const QString& k : satir_kodlari.value(h.evrak_no.trimmed()))
            if (!k.isEmpty() && k != C.banka_kod && !karsi.contains(k)) karsi << k;
        if (karsi.size() != 1) continue;
        const QString kod = karsi.first();
        // A row still on the default account holds no decision, and an empty fingerprint cannot
        // serve as a key.
        if (kod == C.vars_kod || kod == C.banka_kod || h.pi.isEmpty()) continue;
        // A QHash has no order of its own, so this list keeps the order for the output.
        if (!notlar.contains(h.pi)) pi_sirasi << h.pi;
        auto& l = notlar[h.pi];
        bool bulundu = false;
        for (auto& [k, o] : l)
            if (k == kod) {
                // The same pairing seen again keeps the later movement as its sample, so the
                // record gets the later one's day and text.
                o = h;
                bulundu = true;
            }
        if (!bulundu) l.append({kod, h});
    }

    int yeni = 0, guncellenen = 0, pekisen = 0;
    QStringList catismalar, atlananlar;
    for (const QString& pi : pi_sirasi) {
        const auto& l = notlar.value(pi);
        // One description booked to several accounts gives no clear answer, so none is learned and
        // the codes are reported as a conflict.
        if (l.size() > 1) {
            QStringList kodlar;
            for (const auto& [k, o] : l) kodlar << k;
            kodlar.sort();
            catismalar << QStringLiteral("%1 -> %2 (aynı açıklama farklı hesaplara yazılmış)")
                              .arg(pi.left(40), kodlar.join(QStringLiteral(", ")));
            continue;
        }
        const QString& kod = l.first().first;
        const BaglamHareketi& o = l.first().second;
        // The user left the account as decided. An existing record is strengthened, but no new one
        // is made, because the decision was already reached without it.
        if (kod == o.hesap) {
            if (C.ogrenilen.kayitlar.contains(ss(pi)) && !yalniz_islem_turu(pi)) {
                kayit_yap(C, pi, kod, o.tarih, o.aciklama, QStringLiteral("excel"));
                ++pekisen;
            }
            continue;
        }
        // Only a changed account reaches this check; a refused one is listed with its reason and
        // the scan goes on.
        const Dogrulama d = ogrenme_dogrula(pi, kod, C);
        if (!d.gecerli) {
            atlananlar << QStringLiteral("%1 -> %2 | %3").arg(pi.left(36), kod, d.sebep);
            continue;
        }
        const QString sonuc = kayit_yap(C, pi, kod, o.tarih, o.aciklama, QStringLiteral("excel"));
        if (sonuc == QLatin1String("guncellendi")) ++guncellenen;
        else ++yeni;
        cikti(QStringLiteral("ÖĞRENİLDİ (%1): %2 -> %3 %4   [motor: %5]")
                  .arg(sonuc, sol(pi.left(38), 38), kod, C.plan.ad(kod).left(24), o.hesap));
    }
    cikti(QString());
    cikti(QStringLiteral("Excel taraması: %1 yeni, %2 güncellenen, %3 pekişen kayıt").arg(yeni).arg(guncellenen).arg(pekisen));
    for (const QString& c : catismalar) cikti(QStringLiteral("  ÇATIŞMA (öğrenilmedi): ") + c);
    for (const QString& a : atlananlar) cikti(QStringLiteral("  ATLANDI: ") + a);
    // Said only when nothing was learned, strengthened, refused or in conflict.
    if (yeni + guncellenen + pekisen == 0 && catismalar.isEmpty() && atlananlar.isEmpty())
        cikti(QStringLiteral("  Dosyadaki tüm hesaplar motorun kararıyla aynı — düzeltilmiş satır yok."));
    kaydet_ve_hatirlat(C, yeni + guncellenen + pekisen, cikti);
}

// ---- Listing and forgetting ------------------------------------------------------------------------

void listele(const Baglam& C, const altyapi::Cikti& cikti) {
    if (C.ogrenilen.kayitlar.empty()) {
        cikti(QStringLiteral("ogrenilen.json boş ya da yok — henüz öğrenilmiş kayıt bulunmuyor."));
        return;
    }
    cikti(sol(QStringLiteral("NO"), 3) + u' ' + sol(QStringLiteral("ADET"), 5) + u' ' + sol(QStringLiteral("SON"), 10) + u' ' +
          sol(QStringLiteral("HESAP"), 13) + u' ' + sol(QStringLiteral("PARMAK İZİ"), 30) + u' ' + QStringLiteral("ÖRNEK"));
    cikti(cizgi(u'-', 100));
    int no = 0;
    for (const auto& [pi, r] : sirali_kayitlar(C)) {
        // A missing count is shown as 1, the same value kayit_yap starts from.
        const Json& adet = json_al(*r, "adet");
        const QString son = json_metin(json_al(*r, "son"));
        cikti(sol(QString::number(++no), 3) + u' ' + sol(adet.is_null() ? QStringLiteral("1") : json_metin(adet), 5) + u' ' +
              sol(son.isEmpty() ? QStringLiteral("?") : son, 10) + u' ' + sol(json_metin(json_al(*r, "hesap")), 13) + u' ' +
              sol(qs(pi).left(30), 30) + u' ' + json_metin(json_al(*r, "ornek")).left(40));
    }
}

// Deletes one record, named by its number in the listing or by part of its fingerprint.
void unut(Baglam& C, const QString& hedef_, const altyapi::Cikti& cikti) {
    const QString hedef = hedef_.trimmed();
    const auto kayitlar = sirali_kayitlar(C);
    std::string secilen;
    bool rakam = !hedef.isEmpty();
    for (QChar c : hedef)
        if (!c.isDigit()) rakam = false;
    const int no = rakam ? hedef.toInt() : 0;
    // Only a number within the list is a position. With 8 records "12" falls through to the text
    // search, as does a number too large for an int, because toInt then gives 0.
    if (rakam && no >= 1 && no <= int(kayitlar.size())) {
        secilen = kayitlar[no - 1].first;
    } else {
        const QString aranan = N(hedef);
        QStringList isabet;
        std::vector<std::string> anahtar;
        for (const auto& [pi, r] : kayitlar)
            if (qs(pi).contains(aranan)) {
                isabet << qs(pi);
                anahtar.push_back(pi);
            }
        // An ambiguous text stops the run before anything is erased, and the message lists the
        // matches so that a number can be chosen.
        if (isabet.size() > 1)
            throw altyapi::MotorDurdu(QStringLiteral("HATA: '%1' birden çok kayda uyuyor: %2\nNumara ile silin (--liste ile bakın).")
                                          .arg(hedef_, isabet.join(QStringLiteral(", "))));
        if (isabet.isEmpty())
            throw altyapi::MotorDurdu(
                QStringLiteral("HATA: kayıt bulunamadı: '%1' (--liste ile numaralara bakın)").arg(hedef_));
        secilen = anahtar.front();
    }
    // Copied before the erase because the message below still needs the account and its name.
    const Json r = C.ogrenilen.kayitlar[secilen];
    C.ogrenilen.kayitlar.erase(secilen);
    cikti(QStringLiteral("SİLİNDİ: %1 -> %2 %3")
              .arg(qs(secilen).left(40), json_metin(json_al(r, "hesap")), json_metin(json_al(r, "hesap_adi"))));
    // Passes one change, so the shortened record set is written at once.
    kaydet_ve_hatirlat(C, 1, cikti);
}

} // namespace banka_aktarim::ogren
