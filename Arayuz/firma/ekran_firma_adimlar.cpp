// The company page's side of the setup step strip: the step context of the tab in front, the
// refresh of the strip and its note, and what a step press does.
#include "Arayuz/firma/ekran_firma.h"

#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/z_akis.h"

#include <QDynamicPropertyChangeEvent>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace arayuz {

namespace fm = cekirdek::firma;

namespace {

// Gives an empty string for a value that is no object, a missing key or a non-string value, so
// callers compare the result directly. The checks stand before the indexing, which therefore meets
// an existing string only.
QString json_metin(const altyapi::Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_string()) return {};
    return QString::fromStdString(j[anahtar].get<std::string>());
}

// A record whose "durum" is missing or not text reads as empty and is not counted. Three records
// of which one lacks the field and two are approved give 2.
int onaylilar(const QList<altyapi::Json>& kayitlar) {
    int n = 0;
    for (const auto& k : kayitlar)
        if (json_metin(k, "durum") == cekirdek::z_akis::ONAYLI) ++n;
    return n;
}

} // namespace

// Gathers the facts for the strip anew at each call and keeps nothing on the page. The module in
// the result is not always the tab in front: a failed read in the Z, invoice or POS branch turns
// it into "banka", and callers act on that returned key.
std::pair<QString, QVariantMap> EkranFirma::_adim_baglami() const {
    const QString modul = aktif_modul();
    const QString& ad = firma.ad;
    if (modul == QLatin1String("zgiris")) {
        try {
            const auto T = cekirdek::isletme_z::tanim_oku(ad);
            // Both fields must be filled. Without them the records are not even asked for, so the
            // later steps read as open and all three entries go into `eksikler`, whatever records
            // the company has.
            const bool tanimli = !T.kayit_alt_turu.isEmpty() && !T.faaliyet_kodu.isEmpty();
            const QList<altyapi::Json> kayitlar = tanimli ? cekirdek::z_akis::aktif_kayitlar(ad) : QList<altyapi::Json>{};
            const int hazir = onaylilar(kayitlar);
            const auto O = cekirdek::isletme_z::kayitli_ozet(ad);
            QVariantMap ek;
            // The `bir` keys are set in this branch alone, because its first step is the template
            // definition. The Z, invoice and POS branches describe their steps from `iki` on.
            ek[QStringLiteral("bir")] = tanimli;
            ek[QStringLiteral("bir_ad")] = QStringLiteral("Şablon tanımı");
            ek[QStringLiteral("bir_eksik")] = QStringLiteral("Şablon tanımı yap");
            ek[QStringLiteral("bir_ipucu")] =
                tanimli ? QStringLiteral("%1 · faaliyet kodu %2").arg(T.kayit_alt_turu, T.faaliyet_kodu)
                        : QStringLiteral("Velon'daki kayıt alt türü ve faaliyet kodu.");
            ek[QStringLiteral("bir_not")] = QStringLiteral(
                "Sıradaki adım: 'Şablon Tanımı…' — Velon'daki KAYIT ALT TÜRÜ ve FAALİYET KODU girilmeden CSV üretilemez.");
            ek[QStringLiteral("iki")] = !kayitlar.isEmpty();
            ek[QStringLiteral("uc")] = hazir > 0;
            ek[QStringLiteral("hazir")] = hazir > 0;
            ek[QStringLiteral("iki_ipucu")] = !kayitlar.isEmpty() ? QStringLiteral("%1 kayıt").arg(kayitlar.size())
                                                                  : QStringLiteral("Fotoğraf ekleyin ya da elle girin.");
            ek[QStringLiteral("uc_ipucu")] = hazir > 0 ? QStringLiteral("%1 kayıt fişe hazır").arg(hazir)
                                                       : QStringLiteral("HAZIR sütununu işaretleyin.");
            // A path in the saved summary is the sign of an earlier CSV. Without one `uretim` is
            // false and its level, text and hint are empty strings.
            const bool csv = !O.yol.isEmpty();
            ek[QStringLiteral("uretim")] = csv;
            ek[QStringLiteral("uretim_seviye")] = csv ? QStringLiteral("OK") : QString();
            // The row count is turned into text first because the form of `arg` with several
            // values takes strings only. It fills both places in one pass, so a percent sign in
            // the period is not taken for a place.
            ek[QStringLiteral("uretim_metni")] =
                csv ? QStringLiteral("%1 satır · %2").arg(QString::number(O.satir_sayisi()), O.donem) : QString();
            ek[QStringLiteral("uretim_ipucu")] =
                csv ? QStringLiteral("%1 — yeniden üretmek için tıklayın.").arg(O.yol) : QString();
            QStringList eksikler;
            if (!tanimli) eksikler << QStringLiteral("şablon tanımı");
            if (kayitlar.isEmpty()) eksikler << QStringLiteral("Z kaydı");
            if (hazir == 0) eksikler << QStringLiteral("hazır kayıt");
            ek[QStringLiteral("eksikler")] = eksikler;
            return {modul, ek};
        } catch (...) {
            // A failed read keeps the module with no facts, unlike the branches below, so a step
            // press still leads to the Z input tab.
            return {modul, {}};
        }
    }
    if (modul == QLatin1String("gider") || modul == QLatin1String("serbest") || modul == QLatin1String("hesap"))
        return {modul, {}};
    try {
        if (modul == QLatin1String("z")) {
            // The rule path alone decides whether Z is defined. With a path, 5 records and 3 of
            // them approved, the hint reads "5 kayıt · 3 onaylı", `hazir` is true and `eksikler`
            // stays empty.
            const bool tanimli = !firma.z_kural_yolu.isEmpty();
            const QList<altyapi::Json> kayitlar = tanimli ? cekirdek::z_akis::aktif_kayitlar(ad) : QList<altyapi::Json>{};
            const int onayli = onaylilar(kayitlar);
            QVariantMap ek;
            ek[QStringLiteral("iki")] = tanimli;
            ek[QStringLiteral("uc")] = !kayitlar.isEmpty();
            ek[QStringLiteral("hazir")] = onayli > 0;
            ek[QStringLiteral("iki_ipucu")] = tanimli ? QStringLiteral("Oran→600/391 eşlemesi ve köprü hesap tanımlı.")
                                                      : QStringLiteral("'Z Tanımları…' — oran, tahsilat ve köprü hesabı.");
            ek[QStringLiteral("uc_ipucu")] =
                !kayitlar.isEmpty()
                    ? QStringLiteral("%1 kayıt · %2 onaylı").arg(QString::number(kayitlar.size()), QString::number(onayli))
                    : QStringLiteral("Fotoğraf ekleyin ya da kayıtları elle girin.");
            QStringList eksikler;
            if (!tanimli) eksikler << QStringLiteral("Z tanımı");
            if (kayitlar.isEmpty()) eksikler << QStringLiteral("Z kaydı");
            if (onayli == 0) eksikler << QStringLiteral("onaylı kayıt");
            ek[QStringLiteral("eksikler")] = eksikler;
            return {modul, ek};
        }
        if (modul == QLatin1String("fatura")) {
            const int faturalar = int(cekirdek::fatura_akis::aktif_kayitlar(ad).size());
            const int kdv = int(cekirdek::fatura_akis::kdv_tanimlari(ad).size());
            QVariantMap ek;
            ek[QStringLiteral("iki")] = faturalar > 0;
            ek[QStringLiteral("uc")] = kdv > 0;
            // Both inputs are needed. 12 invoices without a KDV definition set `iki` but not `uc`
            // or `hazir`, and `eksikler` names the definition alone.
            ek[QStringLiteral("hazir")] = faturalar > 0 && kdv > 0;
            ek[QStringLiteral("iki_ipucu")] = faturalar > 0 ? QStringLiteral("%1 fatura").arg(faturalar)
                                                            : QStringLiteral("Entegratörün Excel listesini içeri alın.");
            ek[QStringLiteral("uc_ipucu")] = kdv > 0 ? QStringLiteral("%1 KDV tanımı").arg(kdv)
                                                     : QStringLiteral("Oran × tür matrisi — 191/391 eşlemesi.");
            QStringList eksikler;
            if (faturalar == 0) eksikler << QStringLiteral("fatura listesi");
            if (kdv == 0) eksikler << QStringLiteral("KDV tanımı");
            ek[QStringLiteral("eksikler")] = eksikler;
            return {modul, ek};
        }
        if (modul == QLatin1String("pos")) {
            int pos = 0;
            for (const auto& h : firma.banka_hesaplari)
                if (h.pos_var()) ++pos;
            const bool hesap = !firma.banka_hesaplari.isEmpty();
            QVariantMap ek;
            ek[QStringLiteral("iki")] = hesap;
            ek[QStringLiteral("uc")] = pos > 0;
            // Readiness takes a POS account and the company's statement path together; an account
            // alone completes step `uc` only.
            ek[QStringLiteral("hazir")] = pos > 0 && !firma.ekstre_yolu.isEmpty();
            ek[QStringLiteral("uc_ipucu")] = pos > 0 ? QStringLiteral("%1 hesapta POS tanımlı").arg(pos)
                                                     : QStringLiteral("Banka Düzenle → 'Bu hesapta POS geliri var'.");
            QStringList eksikler;
            if (!hesap) eksikler << QStringLiteral("banka hesabı");
            if (pos == 0) eksikler << QStringLiteral("POS tanımı");
            ek[QStringLiteral("eksikler")] = eksikler;
            return {modul, ek};
        }
    } catch (...) {
    }
    // Reached by the bank tab, by a module key no branch knows and by a failed read above. The
    // last case offers the bank steps in place of an error.
    return {QStringLiteral("banka"), {}};
}

// The strip is updated before visibility is decided, since `_adim_gorunurlugu` reads the strip's
// `kurulum_tamam` and `sonraki_adim` and the module kept here.
void EkranFirma::_adimlari_tazele() {
    // 1.
    if (firma.ad.isEmpty()) return;
    // 2.
    const auto [modul, ek] = _adim_baglami();
    adim_seridi->guncelle(firma, modul, ek);
    // Kept so that a visibility pass started by a change of room need not gather the step context
    // again.
    adim_modulu_ = modul;
    _adim_gorunurlugu();
}

void EkranFirma::_adim_gorunurlugu() {
    if (firma.ad.isEmpty()) return;
    // Runs before anything is hidden: it refreshes `modul_dar_`, used just below, and measures the
    // row and its note while they still have their unfolded heights.
    _modul_payini_oku();
    // 3.
    const bool detay = sekmeler->currentWidget() == sekme_bankalar &&
                       (sekme_bankalar->odakta() || sekme_bankalar->liste_sikisik() || sekme_bankalar->bant_katli());
    const bool gizli = detay || modul_dar_ || !AdimSeridi::modul_taniniyor(adim_modulu_);
    adim_seridi->setVisible(!gizli);
    _adim_satirini_katla();
    // 4. Once shown, the strip keeps its line while the step row stands on the page, empty
    // when it has nothing more to say, so that nothing under the pointer moves when it goes or
    // comes back. A company opened afresh, another module tab, or the step row folding away
    // frees the line.
    const bool olabilir = !gizli && !adim_seridi->kurulum_tamam && !firma.plan_yolu.isEmpty();
    const bool goster = olabilir && !adim_seridi->sonraki_adim.isEmpty();
    // Another module tab is another page: its room is decided anew.
    const QWidget* sekme = sekmeler->currentWidget();
    // Freeing comes before keeping. On a change of tab the line of the old tab is dropped, then
    // taken again at once if the new tab has a note to show.
    if (gizli || sekme != sonraki_yer_sekmesi_) sonraki_yer_ayrildi_ = false;
    if (!gizli && goster) sonraki_yer_ayrildi_ = true;
    sonraki_yer_sekmesi_ = sekme;
    // While nothing is shown the label keeps its last text, or a single space if it had none, so
    // that the kept room is still one text line high.
    if (goster) sonraki_adim->setText(adim_seridi->sonraki_adim);
    else if (sonraki_adim->text().isEmpty()) sonraki_adim->setText(QStringLiteral(" "));
    QSizePolicy p = sonraki_adim->sizePolicy();
    // `p` is a copy, so a changed flag takes effect only through `setSizePolicy`.
    if (p.retainSizeWhenHidden() != sonraki_yer_ayrildi_) {
        p.setRetainSizeWhenHidden(sonraki_yer_ayrildi_);
        sonraki_adim->setSizePolicy(p);
    }
    sonraki_adim->setVisible(goster);
}

// Folds below 0 but unfolds only at `modul_kazanci_`, so the row does not flicker. With spacing 6,
// row 40, note 20 and summary 18 the gain is 46 + 26 + 18 = 90: folded at -5, the row stays folded
// at 60 and unfolds at 95. If the room then falls to -10, the gain becomes 95 + 10 + 1 = 106, and
// 95 no longer unfolds it.
void EkranFirma::_modul_payini_oku() {
    const QWidget* w = sekmeler->currentWidget();
    // The bank tab is left out because `_adim_gorunurlugu` asks it directly. An invalid value,
    // also given by a tab without the property, ends the narrow state.
    const QVariant v = w && w != sekme_bankalar ? w->property("yer_payi") : QVariant();
    bool dar = modul_dar_;
    if (!v.isValid())
        dar = false;
    else if (!dar)
        dar = v.toInt() < 0;
    else  // folded: it unfolds once the table would keep its rows with the row's height back
        dar = v.toInt() < modul_kazanci_;
    // The gain is measured only at the moment of folding; afterwards the hidden parts would count
    // as 0.
    if (dar && !modul_dar_) {
        const int bosluk = layout() ? layout()->spacing() : 0;
        modul_kazanci_ = (adim_satiri->isHidden() ? 0 : adim_satiri->height() + bosluk) +
                         (sonraki_adim->isHidden() ? 0 : sonraki_adim->height() + bosluk) +
                         (kunye->isHidden() ? 0 : kunye->height());
        // Unfolded at a room of `acilis_payi_` and short now: the row and what came with it
        // (a scrolling module area, a taller band) cost that much, so it stays folded there.
        if (acilis_payi_) modul_kazanci_ = std::max(modul_kazanci_, *acilis_payi_ - v.toInt() + 1);
    }
    // Must precede the assignment of `modul_dar_`, since an unfolding is recognised by comparing
    // the old state with the new one.
    if (!v.isValid())
        acilis_payi_.reset();
    else if (!dar && modul_dar_)
        acilis_payi_ = v.toInt();
    modul_dar_ = dar;
}

bool EkranFirma::eventFilter(QObject* nesne, QEvent* olay) {
    // A module tab's room changed: the step row follows after the layout pass under way.
    if (olay->type() == QEvent::DynamicPropertyChange && nesne == sekmeler->currentWidget() &&
        static_cast<QDynamicPropertyChangeEvent*>(olay)->propertyName() == "yer_payi" && !pay_bekliyor_) {
        // Several changes before the queued call runs lead to one pass.
        pay_bekliyor_ = true;
        QMetaObject::invokeMethod(this, [this] {
            // Cleared before the pass, so a change of room caused by the pass itself can queue
            // another.
            pay_bekliyor_ = false;
            _adim_gorunurlugu();
        }, Qt::QueuedConnection);
    }
    // The event is not consumed here, so the tab still receives its own property change.
    return QWidget::eventFilter(nesne, olay);
}

void EkranFirma::_adim_tiklandi(const QString& anahtar) {
    if (firma.ad.isEmpty()) return;
    // Takes the module from the step context and not from `aktif_modul`, so a press follows the
    // same fallback to "banka" as the strip on show.
    const QString modul = _adim_baglami().first;
    const bool banka = modul == QLatin1String("banka");
    const bool pos = modul == QLatin1String("pos");
    if (anahtar == QLatin1String("plan") && (banka || pos || modul == QLatin1String("z") || modul == QLatin1String("fatura"))) {
        _hesap_plani_yukle();
        return;
    }
    // The bank step of the POS module is served here as well, since accounts are added on the bank
    // tab. A key none of the three tests knows just brings that tab to the front.
    if (banka || (pos && anahtar == QLatin1String("banka"))) {
        module_git(QStringLiteral("banka"));
        if (anahtar == QLatin1String("banka"))
            sekme_bankalar->_banka_ekle();
        else if (anahtar == QLatin1String("ekstre"))
            sekme_bankalar->ana_ekstre_yukle();
        else if (anahtar == QLatin1String("aktarim"))
            Q_EMIT banka_aktarim_istendi(firma.ad, sekme_bankalar->secili_kural_yolu());
        return;
    }
    if (pos && anahtar == QLatin1String("ekstre")) {
        _pos_tanimla();
        return;
    }
    if (pos && anahtar == QLatin1String("aktarim")) {
        // The selected account's POS definition, else the only POS account's.
        QString yol;
        if (const auto h = sekme_bankalar->_secili_hesap(); h && h->pos_var()) yol = h->pos_kural_yolu;
        if (yol.isEmpty()) {
            QStringList yollar;
            // With two POS accounts and neither of them selected the path stays empty and the
            // signal leaves with it, so a receiver must expect an empty path.
            for (const auto& h : firma.banka_hesaplari)
                if (h.pos_var()) yollar << h.pos_kural_yolu;
            if (yollar.size() == 1) yol = yollar.first();
        }
        Q_EMIT pos_aktarim_istendi(firma.ad, yol);
        return;
    }
    if (modul == QLatin1String("z") && anahtar == QLatin1String("aktarim")) {
        Q_EMIT z_uretim_istendi(firma.ad);
        return;
    }
    // The other steps of the POS, Z, invoice and Z input modules bring their tab to the front,
    // whose own buttons act.
    module_git(modul);
}

void EkranFirma::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    // Put off until control is back in the event loop, so heights are read after the resize. With
    // the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { _adimlari_tazele(); });
}

} // namespace arayuz
