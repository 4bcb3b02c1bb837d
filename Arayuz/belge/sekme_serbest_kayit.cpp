// The free-voucher tab's accounting record: the record window over one document or the marked
// rows, the one write entry that sends an account chosen for a leg to the right place (these
// documents, the sellers' special definitions, the general definitions or the shared VAT
// matrix), the list's double-click and context menu, direction and removal of manual choices,
// and the way into the correction window.
#include "Arayuz/belge/diyalog_serbest_onay.h"
#include "Arayuz/belge/sekme_serbest.h"

#include "Altyapi/para.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <set>

namespace arayuz::sekme_serbest {

namespace st = cekirdek::serbest_tanim;

namespace {

QString m(const Json& j, const char* a) { return fis_ortak::json_metin(fis_ortak::json_al(j, a)).trimmed(); }

bool gelir_mi(const Json& kayit) { return st::_yon(kayit) == st::GELIR; }
// Half a kuruş is the limit, so 0.004 counts as no VAT and 0.005 as VAT. The absolute value lets
// negative amounts count as well.
bool kdvli(const sa::ListeSatiri& s) { return std::abs(s.kdv) >= 0.005; }

QString yon_basligi(const QString& yon) {
    return yon == st::GELIR ? QStringLiteral("Gelir Belgeleri") : QStringLiteral("Gider Belgeleri");
}

// The rate a window leg stands for: "*" for the all-rates leg, its rate, or null.
Json bacak_orani(const std::optional<double>& oran, bool hepsi) {
    // The all-rates flag wins over a rate, so a leg with both is sent as "*".
    if (hepsi) return Json(st::HEPSI.toStdString());
    return oran ? Json(*oran) : Json();
}

// The definition key of a rate argument: "*", a rate, or 0 for none.
st::OranAnahtari anahtar(const Json& oran) { return oran.is_null() ? st::oran_anahtari(Json(0)) : st::oran_anahtari(oran); }

// The leg's name without a count, for titles and messages.
QString ad(const QString& rol, const Json& oran) {
    const st::OranAnahtari a = anahtar(oran);
    // The flag is passed on only for the base leg. A counter leg given as "*" is named by its role
    // alone, with neither a rate nor the flag.
    const bool hepsi = a.hepsi();
    std::optional<double> o;
    if (oran.is_number()) o = oran.get<double>();
    return sa::bacak_adi(_BacakGorunumu(rol, o, hepsi && rol == QLatin1String("matrah")));
}

// The distinct seller conditions of the records: (field, folded value).
int satici_sayisi(const QList<Json>& kayitlar, bool* biri) {
    // The field is part of the pair, so the same text under two different fields counts as two
    // sellers, while spellings that fold alike count as one. Records without a seller condition
    // are left out.
    std::set<std::pair<QString, QString>> l;
    for (const Json& k : kayitlar) {
        const auto [kosul, _] = st::satici_kosulu(k);
        if (kosul.is_null()) continue;
        l.insert({m(kosul, "alan"), cekirdek::kosul::katla(m(kosul, "deger"))});
    }
    if (biri) *biri = !l.empty();
    return int(l.size());
}

// A document has one list row per rate, and its rows share the number. Rows numbered 5, 5, 7 give
// two records, each taken from the first row with that number, in list order.
QList<Json> kayitlari(const QList<sa::ListeSatiri>& satirlar) {
    QList<Json> l;
    QSet<int> gorulen;
    for (const sa::ListeSatiri& s : satirlar)
        if (!gorulen.contains(s.no)) {
            gorulen.insert(s.no);
            l << s.kayit;
        }
    return l;
}

// Counts documents and not rows: 5, 5, 7 gives 2. The callers use it to choose between the wording
// and legs for one document and those for several.
int belge_sayisi(const QList<sa::ListeSatiri>& satirlar) {
    QSet<int> n;
    for (const sa::ListeSatiri& s : satirlar) n.insert(s.no);
    return int(n.size());
}

// A failure of the write: the window keeps its table.
dfk::SeciciSonucu basarisiz(const QString& mesaj) {
    dfk::SeciciSonucu s;
    s.mesaj = mesaj;
    s.basari = false;
    return s;
}

} // namespace

// ---- Plain functions ----

st::OranAnahtari _satir_orani(const sa::ListeSatiri& s) {
    // A row with no rate key, or with "-", is treated as rate 0. That is also what anahtar() makes
    // of a null rate, so such a row and a leg without a rate still meet in tanim_uygula.
    if (s.anahtar.isEmpty() || s.anahtar == QLatin1String("-")) return st::oran_anahtari(Json(0));
    return st::oran_anahtari(s.oran);
}

// Builds the scope choices from narrow to wide. The ids given here come back through the window's
// callback and decide in tanim_uygula where the account is stored.
QList<dfk::Kapsam> _kapsamlar(const QList<sa::ListeSatiri>& satirlar) {
    const int belgeler = belge_sayisi(satirlar);
    const bool toplu = belgeler > 1;
    QList<dfk::Kapsam> l;
    l << dfk::Kapsam{_K_BELGE,
                     toplu ? QStringLiteral("Yalnız işaretli %1 belgeye").arg(belgeler) : QStringLiteral("Yalnız bu belgeye"),
                     QStringLiteral("Seçilen hesap yalnız bu belge(ler)e yazılır (elle seçim) — tanım yazılmaz, sonraki belgeler "
                                    "etkilenmez.")};
    bool satici_var = false;
    const int saticilar = satici_sayisi(kayitlari(satirlar), &satici_var);
    // The seller scope is offered only if at least one record names a seller; without one there is
    // nothing to attach a special definition to.
    if (satici_var)
        l << dfk::Kapsam{_K_SATICI,
                         saticilar > 1 ? QStringLiteral("Bu %1 satıcının bütün belgelerine (özel tanım)").arg(saticilar)
                                       : QStringLiteral("Bu satıcının bütün belgelerine (özel tanım)"),
                         QStringLiteral("Satıcının (VKN, yoksa ünvan) ÖZEL TANIMINA yazılır; tanım yoksa açılır — sonraki belgeler de "
                                        "bu hesapla gelir. Birden çok oranlı fişte seçilen oran ayrı hesaba yazılır. KDV satırında "
                                        "KDV Tanımları'na yazılır.")};
    bool gider = false, gelir = false;
    // The conditional picks which flag to set. Rows of both directions set both, and the general
    // scope then says "gider / gelir", because that write goes to each direction present.
    for (const sa::ListeSatiri& s : satirlar) (gelir_mi(s.kayit) ? gelir : gider) = true;
    const QString yonler = gider && gelir ? QStringLiteral("gider / gelir") : gelir ? QStringLiteral("gelir") : QStringLiteral("gider");
    l << dfk::Kapsam{_K_GENEL, QStringLiteral("Bütün %1 belgelerine (genel tanım)").arg(yonler),
                     QStringLiteral("GENEL TANIMLAR'a yazılır (KDV oranına göre; karşı hesap 'bütün oranlar' satırına) — özel tanımı "
                                    "ya da elle seçimi olmayan bütün belgeler bu hesapla gelir. KDV satırında KDV Tanımları'na "
                                    "yazılır (fatura modülüyle ortak).")};
    return l;
}

// The role is tested before the all-rates flag, so the last two texts are reached by base legs.
QString _kayit_ipucu(const dfk::KayitBacagi& b) {
    if (b.rol == QLatin1String("kdv"))
        return QStringLiteral("Tıklayın: KDV hesabı. 'Yalnız bu belge' elle seçimdir; öteki kapsamlar FATURA › KDV Tanımları'na yazar "
                              "(bütün modüllerin ortak tanımı).");
    if (b.rol == QLatin1String("karsi")) return QStringLiteral("Tıklayın: karşı hesap (ödeme: kasa / banka / cari).");
    if (b.rol == QLatin1String("tevkifat"))
        return QStringLiteral("Tevkif edilen KDV'nin hesabı faturalarla ortaktır: FATURA › Fiş Tanımları'ndaki 360 tevkifat hesabı.");
    if (b.hepsi)
        return QStringLiteral("Tıklayın: bütün oranların matrahı AYNI hesaba — altta seçtiğiniz kapsamla (aynı yere).");
    return QStringLiteral("Tıklayın: bu oranın matrah (gider / gelir) hesabını seçin — öteki oranlar etkilenmez (ayrı yere).");
}

// Turns the window's leg back into the grouped or the single leg type so that both are named by
// sa::bacak_adi. Only grouped legs carry a count.
QString _bacak_adi(const dfk::KayitBacagi& b) {
    if (b.toplu()) {
        sa::TopluBacak t;
        t.rol = b.rol;
        t.oran = b.oran;
        t.adet = b.adet;
        t.hepsi = b.hepsi;
        return sa::bacak_adi(t);
    }
    sa::Bacak t;
    t.rol = b.rol;
    t.oran = b.oran;
    t.hepsi = b.hepsi;
    return sa::bacak_adi(t);
}

QList<dfk::KayitBacagi> _pencere_bacaklari(const QList<sa::KayitBacagi>& l) {
    QList<dfk::KayitBacagi> s;
    for (const sa::KayitBacagi& b : l)
        s << std::visit(
            [](const auto& x) -> dfk::KayitBacagi {
                // The branch is chosen at compile time for each leg type, because each conversion
                // accepts only its own type. A plain if would have to compile both calls for both
                // types.
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, sa::TopluBacak>)
                    return dfk::KayitBacagi::toplu_bacaktan(x);
                else
                    return dfk::KayitBacagi::bacaktan(x);
            },
            b);
    return s;
}

QPair<QString, QString> _kayit_basligi(const QList<sa::ListeSatiri>& satirlar) {
    const int belgeler = belge_sayisi(satirlar);
    // The title gives rows and documents separately: three marked rows of two documents read "3
    // satır (2 belge)". The amount adds up the rows, so each rate row contributes its own share.
    if (belgeler > 1) {
        altyapi::KurusToplami t;
        for (const sa::ListeSatiri& s : satirlar) t += s.toplam;
        return {QStringLiteral("Muhasebe kaydı — işaretli %1 satır (%2 belge)").arg(satirlar.size()).arg(belgeler),
                QStringLiteral("%1 belge · toplam %2 TL — seçtiğiniz hesap bu belgelerin HEPSİNE alttaki kapsamla yazılır.")
                    .arg(belgeler)
                    .arg(bicim::para(t.tl()))};
    }
    // An empty list is allowed here and gives an empty record, so the title falls back to "Belge"
    // and the seller and date to dashes.
    const Json k = satirlar.isEmpty() ? Json::object() : satirlar.first().kayit;
    static const QStringList turler{QStringLiteral("okc_fisi"), QStringLiteral("fatura"), QStringLiteral("dekont"),
                                    QStringLiteral("tahsilat"), QStringLiteral("tediye"), QStringLiteral("liste")};
    // Only the listed types are passed to _tur_adi; an unknown or missing type is shown as
    // "Belge".
    const QString tur = turler.contains(m(k, "tur")) ? _tur_adi(m(k, "tur")) : QStringLiteral("Belge");
    const QString baslik = QStringLiteral("Muhasebe kaydı — %1 %2").arg(tur, m(k, "belge_no")).trimmed();
    const QString satici = m(k, "satici").isEmpty() ? QStringLiteral("—") : m(k, "satici");
    const QString tarih = _tr_tarih(m(k, "tarih")).isEmpty() ? QStringLiteral("—") : _tr_tarih(m(k, "tarih"));
    return {baslik, QStringLiteral("%1 · %2 · %3 TL").arg(satici, tarih, bicim::para(serbest_fis_aktarim::kayit_brut(k)))};
}

// ---- Opening the record ----

void SekmeSerbest::toplu_tanimla() {
    QList<sa::ListeSatiri> satirlar;
    // Marks win over the selection, which is used only when nothing is marked. The marked rows are
    // gathered by walking the model, so they keep the list's order and not the order of marking.
    const QList<Anahtar> isaretli = isaretli_hedefler();
    if (!isaretli.isEmpty()) {
        const QSet<Anahtar> k(isaretli.begin(), isaretli.end());
        for (const sa::ListeSatiri& s : model->satirlar())
            if (k.contains(SerbestListeModeli::anahtar(s))) satirlar << s;
    } else {
        satirlar = _secili_satirlar();
    }
    if (satirlar.isEmpty()) {
        durum->setText(QStringLiteral("Önce satırları işaretleyin — 'Görünenleri İşaretle' bütün listeyi işaretler."));
        return;
    }
    _kayit_penceresi(satirlar);
}

void SekmeSerbest::kayit_goster(int satir, const QString& rol) {
    if (satir < 0 || satir >= model->satirlar().size()) return;
    const sa::ListeSatiri& s = model->satir(satir);
    // All rows of the document go into the window, not just the given one, because the record
    // balances only with every rate present. The given row decides which leg is selected first.
    QList<sa::ListeSatiri> satirlar;
    for (const sa::ListeSatiri& x : model->satirlar())
        if (x.no == s.no) satirlar << x;
    Json oran;
    // The counter leg covers all rates, so it is looked for as "*". A row keyed "-" or without a
    // rate leaves a null rate, which is matched as 0.
    if (rol == QLatin1String("karsi")) oran = Json(st::HEPSI.toStdString());
    else if (s.anahtar != QLatin1String("-") && s.oran) oran = Json(*s.oran);
    _kayit_penceresi(satirlar, rol, oran);
}

void SekmeSerbest::_kayit_penceresi(const QList<sa::ListeSatiri>& satirlar, const QString& odak_rol, const Json& odak_oran) {
    if (satirlar.isEmpty()) return;
    QList<Anahtar> hedefler;
    // The window's callback keeps row keys and not the rows: a write refreshes the list, and the
    // next choice in the same window must find the current rows again.
    for (const sa::ListeSatiri& s : satirlar) hedefler << SerbestListeModeli::anahtar(s);
    const bool toplu = belge_sayisi(satirlar) > 1;
    const auto [bacaklar, sorunlar] = sa::muhasebe_kaydi(satirlar, toplu);
    const auto [baslik, kunye] = _kayit_basligi(satirlar);
    dfk::FaturaKaydiDiyalogu d(
        satirlar.first().kayit, _pencere_bacaklari(bacaklar), sorunlar, this,
        [this, hedefler](const QString& rol, const std::optional<double>& oran, const QString& kapsam, QWidget* pencere) {
            // The callback receives only role and rate, which cannot tell the all-rates leg from a
            // leg with no rate. The flag is therefore read from the window's selected leg, behind
            // a check of the index.
            bool hepsi = false;
            if (auto* p = qobject_cast<dfk::FaturaKaydiDiyalogu*>(pencere))
                if (p->secilen_satir >= 0 && p->secilen_satir < p->bacaklar.size()) hepsi = p->bacaklar[p->secilen_satir].hepsi;
            return _kayit_sec(hedefler, rol, bacak_orani(oran, hepsi), kapsam, pencere);
        },
        _kapsamlar(satirlar), _K_BELGE, QString(), baslik, kunye, toplu, &_bacak_adi, &_kayit_ipucu,
        toplu ? QStringLiteral("✔ Kayıtlar tam — borç = alacak; işaretli belgeler fişe bu satırlarla girer.")
              : QStringLiteral("✔ Kayıt tam — borç = alacak; belge fişe bu satırlarla girer."),
        QStringLiteral("Özel Tanım Yaz…"));
    d.setObjectName(QStringLiteral("muhasebe_kaydi"));
    // Selects the leg the user came from. For role "matrah" and rate 10 it is the first base leg
    // whose key equals 10; a counter leg matches by role alone. If nothing matches, the window's
    // own selection stays.
    if (!odak_rol.isEmpty()) {
        const st::OranAnahtari hedef = anahtar(odak_oran);
        for (int r = 0; r < d.bacaklar.size(); ++r) {
            const dfk::KayitBacagi& b = d.bacaklar[r];
            if (b.rol != odak_rol) continue;
            if (b.rol != QLatin1String("karsi") && !(anahtar(bacak_orani(b.oran, b.hepsi)) == hedef)) continue;
            d.tablo->selectRow(r);
            d.tablo->setCurrentCell(r, 0);
            break;
        }
    }
    const Json ilk = satirlar.first().kayit;
    // The special definition opens only after the record window has closed with that answer, and
    // it starts from the first row's record even when several documents were shown.
    if (modal::ac(d) == dfk::KURAL_YAP) ozel_tanim_ac(std::nullopt, ilk);
}

// ---- Choosing and writing ----

std::optional<dfk::SeciciSonucu> SekmeSerbest::_kayit_sec(const QList<Anahtar>& hedefler, const QString& rol, const Json& oran,
                                                         const QString& kapsam, QWidget* pencere) {
    // The withheld VAT's account is the invoice voucher's; it is never written from here.
    if (rol == QLatin1String("tevkifat")) {
        // Answered with a failure message and not with an empty result, so the window can tell the
        // user where this account is chosen.
        dfk::SeciciSonucu s;
        s.mesaj = QStringLiteral("Tevkif edilen KDV'nin hesabı faturalarla ortaktır — FATURA › Fiş Tanımları'nda 360 tevkifat "
                                 "hesabını seçin.");
        s.basari = false;
        return s;
    }
    const QSet<Anahtar> k(hedefler.begin(), hedefler.end());
    QList<sa::ListeSatiri> satirlar;
    // The rows are looked up again in the current model. If none of the targets is listed any
    // more, the choice ends here without opening the picker.
    for (const sa::ListeSatiri& s : model->satirlar())
        if (k.contains(SerbestListeModeli::anahtar(s))) satirlar << s;
    if (satirlar.isEmpty()) return std::nullopt;
    // The first row's direction only shapes the picker's order and suggestions. The write works
    // out the directions itself from all chosen rows, so a mixed set is not stored under this one.
    const QString yon = st::_yon(satirlar.first().kayit);
    const QString yer = kapsam == _K_SATICI  ? QStringLiteral("satıcının özel tanımı")
                        : kapsam == _K_GENEL ? QStringLiteral("genel tanım")
                                             : QStringLiteral("yalnız bu belge(ler)");
    // One row with a hand-made choice for this role is enough to offer removal. It is offered only
    // in the document scope, since the other scopes write definitions.
    bool elle = false;
    for (const sa::ListeSatiri& s : satirlar) {
        if (rol == QLatin1String("matrah")) elle = elle || s.hesap_tip == QLatin1String("elle");
        else if (rol == QLatin1String("karsi")) elle = elle || s.karsi_tip == QLatin1String("elle");
        else elle = elle || s.kdv_kaynak == QLatin1String("elle");
    }
    const auto secim = _hesap_sec(QStringLiteral("%1 — %2").arg(ad(rol, oran), yer), rol, oran, yon, pencere,
                                  kapsam == _K_BELGE && elle);
    if (!secim) return std::nullopt;
    // Removal travels through the same entry as a write, as its own scope with an empty code, so
    // it gets the same refresh and the same rebuilt legs.
    if (secim->kaldir) return tanim_uygula(hedefler, rol, oran, _K_KALDIR, QString());
    return tanim_uygula(hedefler, rol, oran, kapsam, secim->hesap.first, secim->hesap.second);
}

bool SekmeSerbest::_kdv_ustune_yaz_mi(const QString& yon, const Json& oran, const QString& kod) {
    // True means the write may go on. The user is asked only when the cell for this direction and
    // rate holds a different account: an empty cell, or one that already has kod, passes without a
    // question.
    const st::OranAnahtari a = anahtar(oran);
    QString mevcut;
    try {
        const QString tur = st::kdv_turu(yon);
        for (const Json& h : cekirdek::fatura_akis::kdv_tanimlari(firma ? firma->ad : QString())) {
            const Json& o = fis_ortak::json_al(h, "oran");
            // Rates are compared as keys and not as raw numbers, the same way rows are matched to
            // legs. The loop does not stop at a match, so with several matching cells the last one
            // counts.
            if (!o.is_number() || m(h, "tur") != tur || !(st::oran_anahtari(o) == a)) continue;
            mevcut = m(fis_ortak::json_al(h, "hesap"), "kod");
        }
    } catch (...) {
        mevcut.clear();
    }
    if (mevcut.isEmpty() || mevcut == kod) return true;
    return bicim::onay_sor(
        this, QStringLiteral("KDV tanımını değiştir"),
        QStringLiteral("%1 KDV hesabı KDV Tanımları'nda %2 olarak tanımlı.\n\n%3 ile değiştirilsin mi? Bu, KDV Tanımları'nı kullanan "
                       "BÜTÜN belgeleri ve fatura modülünü etkiler. Yalnız bu belgeyi değiştirmek için 'Yalnız bu belgeye' kapsamını "
                       "seçin.")
            .arg(st::oran_etiketi(a), mevcut, kod),
        QStringLiteral("Değiştir"), {}, true);
}

dfk::SeciciSonucu SekmeSerbest::tanim_uygula(const QList<Anahtar>& hedefler, const QString& rol, const Json& oran,
                                             const QString& kapsam, const QString& kod, const QString& ad_) {
    // 1. A company with a chart.
    if (!firma || _plan_engeli()) return basarisiz(QStringLiteral("Hesap planı yüklenmemiş."));
    const QString firma_adi = firma->ad;

    // 2. The rows of the leg among the window's rows.
    const QSet<Anahtar> hedef_kumesi(hedefler.begin(), hedefler.end());
    const st::OranAnahtari bacak = anahtar(oran);
    // The counter account is not split by rate, so it is treated as all rates whatever rate was
    // passed.
    const bool hepsi = bacak.hepsi() || rol == QLatin1String("karsi");
    QList<sa::ListeSatiri> secilen;
    // Take a document with rate rows 1, 10 and 20. A base leg at 10 picks one row; the counter leg
    // or the "*" base leg picks all three that have a key. A VAT leg at 10 picks its row only if
    // the row carries VAT.
    for (const sa::ListeSatiri& s : model->satirlar()) {
        if (!hedef_kumesi.contains(SerbestListeModeli::anahtar(s))) continue;
        if (rol == QLatin1String("kdv")) {
            if (kdvli(s) && _satir_orani(s) == bacak) secilen << s;
        } else if (hepsi) {
            if (!s.anahtar.isEmpty()) secilen << s;
        } else if (_satir_orani(s) == bacak) {
            secilen << s;
        }
    }
    if (secilen.isEmpty()) return basarisiz(QStringLiteral("Bu bacağın satırı bulunamadı."));

    // 3. Keys, records and directions.
    QList<sa::Hedef> anahtarlar;
    for (const sa::ListeSatiri& s : secilen) anahtarlar << sa::Hedef{s.no, s.anahtar};
    // One record per document, so the count in the document-scope message is documents even when
    // several rate rows of each were written.
    const QList<Json> kayitlar = kayitlari(secilen);
    QStringList yonler;
    for (const sa::ListeSatiri& s : secilen)
        if (!yonler.contains(st::_yon(s.kayit))) yonler << st::_yon(s.kayit);
    std::sort(yonler.begin(), yonler.end());  // "gelir" before "gider"
    const QString bacak_adi = ad(rol, oran);
    const Json hesap{{"kod", kod.toStdString()}, {"ad", ad_.toStdString()}};
    const QString elle_alan = rol;  // "matrah", "karsi" or "kdv"

    // VAT into the shared matrix: every question first, so a refusal writes nothing.
    const bool kdv_matrisi = rol == QLatin1String("kdv") && (kapsam == _K_SATICI || kapsam == _K_GENEL);
    if (kdv_matrisi)
        for (const QString& yon : yonler)
            if (!_kdv_ustune_yaz_mi(yon, oran, kod)) return basarisiz(QStringLiteral("Vazgeçildi."));

    // 4. The write.
    QString mesaj;
    bool yazildi = false;  // something was stored before a later step failed
    std::optional<QString> hata;
    {
        // The wait cursor lives in this block, so it is gone before the list is refreshed and the
        // answer goes back to the window.
        bicim::bekleme_imleci imlec;
        try {
            if (kapsam == _K_KALDIR) {
                sa::elle_kaldir(firma_adi, anahtarlar, elle_alan);
                mesaj = QStringLiteral("%1: elle seçim kaldırıldı — hesap tanımlardan gelir.").arg(bacak_adi);
            } else if (kapsam == _K_BELGE) {
                // The calls differ in which argument holds the account: base third, counter
                // fourth, VAT last as a map by row key. The first row's key serves for VAT because
                // the filter above kept only rows of one rate.
                if (rol == QLatin1String("matrah")) sa::muhasebelestir(firma_adi, anahtarlar, hesap);
                else if (rol == QLatin1String("karsi")) sa::muhasebelestir(firma_adi, anahtarlar, {}, hesap);
                else sa::muhasebelestir(firma_adi, anahtarlar, {}, {}, {}, {{secilen.first().anahtar, hesap}});
                mesaj = QStringLiteral("%1 → %2 · yalnız %3 belgeye (elle seçim).").arg(bacak_adi, kod).arg(kayitlar.size());
            } else if (kdv_matrisi) {
                for (const QString& yon : yonler) {
                    st::kdv_hucre_yaz(firma_adi, yon, oran, kod);
                    // Set after each stored cell. If "gelir" is stored and "gider" then fails, the
                    // failure is handled as a partial write and the list is refreshed.
                    yazildi = true;
                }
                // Hand-made choices take precedence over definitions, so they are cleared on the
                // chosen rows or the new account would not show there. This comes after the write,
                // so a failed write leaves them in place.
                sa::elle_kaldir(firma_adi, anahtarlar, QStringLiteral("kdv"));
                mesaj = QStringLiteral("%1 → %2 · KDV Tanımları'na yazıldı (bütün belgeler ve fatura modülü).").arg(bacak_adi, kod);
            } else if (kapsam == _K_SATICI) {
                // The counter account and the all-rates leg are stored under "*"; any other leg
                // keeps its own rate.
                const Json hedef_oran = hepsi ? Json(st::HEPSI.toStdString()) : oran;
                const st::SaticiKurulumu kur =
                    st::satici_tanimi_kur(st::ozel_tanimlar(firma_adi), kayitlar, rol, hedef_oran, kod, ad_);
                // Nothing opened and nothing updated means no record named a seller. That is
                // reported as a failure before anything is stored, so the window keeps its table.
                if (kur.acilan + kur.guncellenen == 0) {
                    hata = QStringLiteral("Belgelerde satıcı adı ya da VKN yok — özel tanım kurulamadı; 'Yalnız bu belgeye' ya "
                                          "da genel tanım seçin.");
                } else {
                    // The rules are stored first and the hand-made choices cleared second. If the
                    // clearing fails, yazildi is already true and the list is rebuilt from what
                    // was stored.
                    st::ozel_tanim_yaz(firma_adi, kur.kurallar);
                    yazildi = true;
                    sa::elle_kaldir(firma_adi, anahtarlar, elle_alan);
                    QStringList parcalar;
                    // Only counts above zero are mentioned. Two new definitions and one document
                    // without a seller give "2 satıcıya özel tanım açıldı, 1 belgede satıcı yok —
                    // atlandı".
                    if (kur.acilan) parcalar << QStringLiteral("%1 satıcıya özel tanım açıldı").arg(kur.acilan);
                    if (kur.guncellenen) parcalar << QStringLiteral("%1 satıcının özel tanımı güncellendi").arg(kur.guncellenen);
                    if (kur.one_alinan)
                        parcalar << QStringLiteral("%1 tanım öne alındı (üstteki tanım gölgeliyordu)").arg(kur.one_alinan);
                    if (kur.saticisiz) parcalar << QStringLiteral("%1 belgede satıcı yok — atlandı").arg(kur.saticisiz);
                    mesaj = QStringLiteral("%1 → %2 · %3").arg(bacak_adi, kod, parcalar.join(QStringLiteral(", ")));
                }
            } else {
                // The rate is taken from the key and not from the argument, so a leg with no rate
                // is written to the rate 0 row of the general definitions and not under null.
                const Json hedef_oran = hepsi ? Json(st::HEPSI.toStdString()) : Json(bacak.deger);
                for (const QString& yon : yonler) {
                    st::genel_hucre_yaz(firma_adi, yon, hedef_oran, rol == QLatin1String("karsi") ? QStringLiteral("karsi")
                                                                                                   : QStringLiteral("matrah"),
                                        kod);
                    yazildi = true;
                }
                sa::elle_kaldir(firma_adi, anahtarlar, elle_alan);
                QStringList adlar;
                for (const QString& y : yonler) adlar << yon_basligi(y);
                mesaj = QStringLiteral("%1 → %2 · genel tanıma yazıldı (%3 · %4).")
                            .arg(bacak_adi, kod, adlar.join(QLatin1Char('/')), st::oran_etiketi(anahtar(hedef_oran)));
            }
        } catch (...) {
            // 5. Every refusal and failure reaches the user as one sentence.
            hata = QStringLiteral("Kaydedilemedi: %1").arg(cekirdek::hata_metni::kullanici_cumlesi());
        }
    }

    // A failure before anything was stored leaves the window as it is; after a partial write
    // the list is rebuilt and the window shows what is stored.
    if (hata && !yazildi) return basarisiz(*hata);
    // Must run before the steps below: they read the model again and would otherwise compare and
    // show the accounts from before the write.
    _tanim_sonrasi(hata ? *hata : mesaj);

    // 7. Rows where a stronger source still wins.
    QString pencere_mesaji = hata ? *hata : mesaj;
    // Only definition scopes can be outranked. A direct choice or a removal needs no such check,
    // VAT is left out, and after a failure the error sentence stands alone.
    if (!hata && (kapsam == _K_SATICI || kapsam == _K_GENEL) && rol != QLatin1String("kdv")) {
        QSet<Anahtar> secilen_k;
        for (const sa::ListeSatiri& s : secilen) secilen_k.insert(SerbestListeModeli::anahtar(s));
        int farkli = 0;
        for (const sa::ListeSatiri& s : model->satirlar()) {
            if (!secilen_k.contains(SerbestListeModeli::anahtar(s))) continue;
            // Compares what the refreshed row now shows with the code just written. If five rows
            // were chosen and two still show another account, the warning says 2.
            const QString simdi = rol == QLatin1String("karsi") ? s.karsi.first : s.hesap.first;
            if (simdi != kod) ++farkli;
        }
        if (farkli > 0)
            pencere_mesaji += QStringLiteral(" ⚠ %1 satırda daha öncelikli bir tanım geçerli (elle seçim, özel tanım ya da oranın kendi "
                                             "genel satırı).")
                                  .arg(farkli);
    }

    // 8. The legs rebuilt from the refreshed rows of every target.
    QList<sa::ListeSatiri> yeni;
    // All of the window's targets are used here, not just the rows of the written leg, because the
    // window replaces its whole table with these legs.
    for (const sa::ListeSatiri& s : model->satirlar())
        if (hedef_kumesi.contains(SerbestListeModeli::anahtar(s))) yeni << s;
    const auto [bacaklar, sorunlar] = sa::muhasebe_kaydi(yeni, belge_sayisi(yeni) > 1);
    dfk::SeciciSonucu s;
    s.bacaklar = _pencere_bacaklari(bacaklar);
    s.sorunlar = sorunlar;
    s.mesaj = pencere_mesaji;
    // After a partial write this is false although the legs are new: the user sees the error
    // together with what was really stored.
    s.basari = !hata.has_value();
    return s;
}

// ---- List gestures ----

void SekmeSerbest::_cift_tik(const QModelIndex& i) {
    // The mark column is left out, so double-clicking a check box opens nothing.
    if (!firma || !i.isValid() || i.row() >= model->satirlar().size() || i.column() == S_ISARET) return;
    const sa::ListeSatiri& s = model->satir(i.row());
    QString rol;
    if (i.column() == S_HESAP) rol = QStringLiteral("matrah");
    else if (i.column() == S_KARSI) rol = QStringLiteral("karsi");
    else if (i.column() == S_KDV_HESAP && kdvli(s)) rol = QStringLiteral("kdv");
    // An account cell opens the record window on its leg. Other columns, a VAT account cell on a
    // row without VAT, and rows with no rate key lead to the correction window.
    if (!rol.isEmpty() && !s.anahtar.isEmpty()) kayit_goster(i.row(), rol);
    else _belgeyi_duzelt(i.row());
}

void SekmeSerbest::_belgeyi_duzelt(int satir) {
    if (!firma || satir < 0 || satir >= model->satirlar().size()) return;
    diyalog_serbest_onay::SerbestOnayDiyalogu d(firma->ad, model->satir(satir).kayit, this);
    // Cancelling changes nothing. On acceptance the list is refilled before degisti is emitted, so
    // listeners find the new rows.
    if (modal::ac(d) != QDialog::Accepted) return;
    _tabloyu_doldur();
    Q_EMIT degisti();
}

QMenu* SekmeSerbest::_menu(const QPoint& nokta) {
    const QModelIndex i = tablo->indexAt(nokta);
    // A null result means the point is not over a row. The menu is only built here; showing it is
    // left to the caller, and it deletes itself once closed.
    if (!firma || !i.isValid() || i.row() >= model->satirlar().size()) return nullptr;
    const int satir = i.row();
    const sa::ListeSatiri s = model->satir(satir);
    QList<int> hedef = _hedef_belgeler();
    // Direction, removal of choices and deletion act on all target documents, or on the clicked
    // one if there are none. The record, special definition and correction entries always act on
    // the clicked row.
    if (hedef.isEmpty()) hedef = {s.no};
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("liste_menusu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* kayit = menu->addAction(QStringLiteral("Muhasebe Kaydı / Hesap Tanımla…"));
    kayit->setEnabled(!s.anahtar.isEmpty());
    // The action keeps the row's index and not the row itself; kayit_goster checks the range again
    // when it is triggered.
    connect(kayit, &QAction::triggered, this, [this, satir] { kayit_goster(satir, QStringLiteral("matrah")); });
    QAction* ozel = menu->addAction(QStringLiteral("Bu Satıcı İçin Özel Tanım…"));
    // Without a seller condition in the record there is nothing for a special definition to match,
    // so the entry is greyed out.
    ozel->setEnabled(!st::satici_kosulu(s.kayit).first.is_null());
    const Json kayit_json = s.kayit;
    connect(ozel, &QAction::triggered, this, [this, kayit_json] { ozel_tanim_ac(std::nullopt, kayit_json); });
    connect(menu->addAction(QStringLiteral("Belgeyi Düzelt…")), &QAction::triggered, this, [this, satir] { _belgeyi_duzelt(satir); });
    menu->addSeparator();
    QMenu* yon = menu->addMenu(QStringLiteral("Yön (%1 belge)").arg(hedef.size()));
    connect(yon->addAction(QStringLiteral("Gider")), &QAction::triggered, this, [this, hedef] { _yon_ata(hedef, st::GIDER); });
    connect(yon->addAction(QStringLiteral("Gelir")), &QAction::triggered, this, [this, hedef] { _yon_ata(hedef, st::GELIR); });
    connect(menu->addAction(QStringLiteral("Elle Seçimleri Kaldır (%1 belge)").arg(hedef.size())), &QAction::triggered, this,
            [this, hedef] { _hesaplari_kaldir(hedef); });
    connect(menu->addAction(QStringLiteral("Belgeyi Sil (%1)…").arg(hedef.size())), &QAction::triggered, this,
            [this, hedef] { _kayitlari_sil(hedef); });
    return menu;
}

std::optional<int> SekmeSerbest::_belgelere_uygula(const QList<int>& nolar, const std::function<int()>& is) {
    // An empty result means nothing was applied. On a failure the status line already holds the
    // reason, so callers return without writing over it.
    if (!firma || nolar.isEmpty()) return std::nullopt;
    int n = 0;
    try {
        n = is();
    } catch (const cekirdek::CumleliHata& e) {
        // An error that brings its own sentence is shown with it. This handler has to stand before
        // the catch-all, which turns everything else into a general sentence.
        durum->setText(e.cumle());
        return std::nullopt;
    } catch (...) {
        durum->setText(cekirdek::hata_metni::kullanici_cumlesi());
        return std::nullopt;
    }
    _tabloyu_doldur();
    Q_EMIT degisti();
    return n;
}

void SekmeSerbest::_yon_ata(const QList<int>& nolar, const QString& yon) {
    // Capturing by reference works because the function is run before _belgelere_uygula returns.
    // That method also checks firma first, so the lambda may use it directly.
    const std::optional<int> n = _belgelere_uygula(nolar, [&] { return sa::yon_ata(firma->ad, nolar, yon); });
    if (!n) return;
    // The number shown is what the write returned, not the number of documents asked for.
    durum->setText(QStringLiteral("%1 belgenin yönü '%2' oldu (tahsilat/tediye makbuzları kendi yönünde kalır).")
                       .arg(*n)
                       .arg(yon == st::GELIR ? QStringLiteral("Gelir") : QStringLiteral("Gider")));
}

void SekmeSerbest::_hesaplari_kaldir(const QList<int>& nolar) {
    // Works by document number and so covers whole documents, unlike the removal in tanim_uygula,
    // which clears one role on the chosen rows.
    const std::optional<int> n = _belgelere_uygula(nolar, [&] { return sa::hesaplari_kaldir(firma->ad, nolar); });
    if (!n) return;
    durum->setText(QStringLiteral("%1 belgenin elle seçimleri kaldırıldı — hesaplar artık TANIMLAR'dan gelir (tanım yoksa boş kalır).")
                       .arg(*n));
}

} // namespace arayuz::sekme_serbest
