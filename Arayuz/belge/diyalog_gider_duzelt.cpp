// The expense record correction window (see diyalog_gider_duzelt.h).
#include "Arayuz/belge/diyalog_gider_duzelt.h"

#include "Arayuz/belge/sekme_isletme.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/isletme_ogren.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Fis_Ortak/cerceve.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace arayuz::diyalog_gider_duzelt {

namespace {

// Trimming makes a field of blanks count as empty in the isEmpty tests below.
QString m(const Json& j, const char* a) { return fis_ortak::json_metin(fis_ortak::json_al(j, a)).trimmed(); }

} // namespace

// Fills the fields from `kayit` once and keeps only the company and the record number; kaydet
// finds the record again by these two.
GiderDuzeltDiyalogu::GiderDuzeltDiyalogu(const QString& firma, const Json& kayit, QWidget* ust) : QDialog(ust), firma_(firma) {
    const Json& n = fis_ortak::json_al(kayit, "no");
    // Read as a double and cut to int, so 7 and 7.0 both give 7; a number that is missing or
    // stored as text gives 0.
    no_ = n.is_number() ? int(n.get<double>()) : 0;
    setWindowTitle(QStringLiteral("Gider kaydı #%1").arg(no_));
    auto* dikey = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const QString iso = m(kayit, "tarih");
    // The first ten characters are the date part: "2024-03-05T10:00" goes to the conversion as
    // "2024-03-05". An empty date skips it and leaves the field blank.
    tarih = new QLineEdit(iso.isEmpty() ? QString() : cekirdek::isletme_ogren::_tr_tarih(iso.left(10)));
    form->addRow(QStringLiteral("Tarih (GG.AA.YYYY)"), tarih);
    belge_no = new QLineEdit(m(kayit, "belge_no"));
    form->addRow(QStringLiteral("Belge no"), belge_no);
    satici = new QLineEdit(m(kayit, "satici"));
    form->addRow(QStringLiteral("Satıcı"), satici);
    vkn = new QLineEdit(m(kayit, "vkn"));
    vkn->setPlaceholderText(QStringLiteral("vergi no 10 hane · TC 11 hane"));
    form->addRow(QStringLiteral("VKN / TCKN"), vkn);
    // The stored number's problem, else the pool's correction note; fixed while typing.
    vkn_notu = new QLabel;
    vkn_notu->setWordWrap(true);
    // A record without a tax number is not checked, so no problem is shown for it.
    const QString sorun = m(kayit, "vkn").isEmpty() ? QString() : cekirdek::vergi_kimlik::sorun(m(kayit, "vkn"));
    const QString not_ = m(kayit, "vkn_notu");
    if (!sorun.isEmpty()) {
        vkn_notu->setText(sorun);
        vkn_notu->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(bicim::RENK_UYARI)));
    } else if (!not_.isEmpty()) {
        vkn_notu->setText(not_);
        vkn_notu->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(bicim::RENK_SOLUK)));
    }
    vkn_notu->setVisible(!vkn_notu->text().isEmpty());
    form->addRow(QString(), vkn_notu);
    const Json& b = fis_ortak::json_al(kayit, "brut");
    toplam = new QLineEdit(bicim::para(b.is_number() ? b.get<double>() : 0.0));
    form->addRow(QStringLiteral("Toplam (KDV dahil)"), toplam);
    // Adds a hidden warning label as the form's next row, so each call has to follow directly
    // after the addRow of the field it belongs to.
    const auto not_etiketi = [&] {
        auto* e = new QLabel;
        e->setWordWrap(true);
        e->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(bicim::RENK_UYARI)));
        e->hide();
        form->addRow(QString(), e);
        return e;
    };
    toplam_notu = not_etiketi();
    QStringList parcalar;
    if (const Json& l = fis_ortak::json_al(kayit, "kdv"); l.is_array())
        for (const Json& e : l) {
            const std::optional<double> oran = cekirdek::isletme_ogren::oran_coz(fis_ortak::json_al(e, "oran"));
            const Json& t = fis_ortak::json_al(e, "kdv");
            // An entry whose rate cannot be parsed has no "rate=amount" form to show, so it gets
            // no part in the text.
            if (!oran) continue;
            parcalar << QStringLiteral("%1=%2").arg(cekirdek::isletme_z::oran_metni(*oran),
                                                    bicim::para(t.is_number() ? t.get<double>() : 0.0));
        }
    kirilim = new QLineEdit(parcalar.join(QStringLiteral("; ")));
    kirilim->setPlaceholderText(QStringLiteral("oran=KDV tutarı; …  (ör. 20=150,00; 10=5,00)"));
    form->addRow(QStringLiteral("KDV kırılımı"), kirilim);
    kirilim_notu = not_etiketi();
    dikey->addLayout(form);
    uyari = new QLabel;
    uyari->setObjectName(QStringLiteral("uyari"));
    uyari->setWordWrap(true);
    uyari->hide();
    dikey->addWidget(uyari);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugme_kaydet = new QPushButton(QStringLiteral("Kaydet"));
    dugme_kaydet->setObjectName(QStringLiteral("birincil"));
    dugme_kaydet->setDefault(true);
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    // Buttons in a QDialog are auto-default; without this, Enter would press the cancel button
    // whenever it had the focus.
    dugme_vazgec->setAutoDefault(false);
    dugmeler->addWidget(dugme_kaydet);
    dugmeler->addWidget(dugme_vazgec);
    dikey->addLayout(dugmeler);
    connect(dugme_kaydet, &QPushButton::clicked, this, &GiderDuzeltDiyalogu::kaydet);
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, sizeHint().height());
}

// Works in two stages: the typed texts are parsed first, and a refusal ends there; only accepted
// fields go to the pool. The dialog closes only after a successful write.
void GiderDuzeltDiyalogu::kaydet() {
    QString alan;
    // The result holds either the fields as Json or a refusal text; on a refusal `alan` tells
    // which input caused it.
    const auto s = sekme_isletme::gider_duzeltme_alanlari(
        {tarih->text(), belge_no->text(), satici->text(), vkn->text(), toplam->text(), kirilim->text()}, &alan);
    const QString* red = std::get_if<QString>(&s);
    // Runs for all three labels on every save, so a message and mark left from an earlier try are
    // cleared when that field is now accepted. `*red` is read only when `bu` is true, which
    // requires a refusal.
    const auto goster = [&](QLabel* e, QLineEdit* kutu, bool bu) {
        e->setText(bu ? *red : QString());
        e->setVisible(bu);
        if (kutu) yazilan_alan::isaretle(kutu, bu ? *red : QString());
        if (bu && kutu) kutu->setFocus();
    };
    goster(toplam_notu, toplam, red && alan == QLatin1String("toplam"));
    goster(kirilim_notu, kirilim, red && alan == QLatin1String("kirilim"));
    // Takes refusals tied to neither field, so there is no input to mark or focus. It also hides
    // the write error of a previous try.
    goster(uyari, nullptr, red && alan != QLatin1String("toplam") && alan != QLatin1String("kirilim"));
    if (red) return;
    bool yazildi = false;
    // Emptied before the write, so that the sentence shown on failure does not rest on a reason
    // left by an earlier one.
    cekirdek::sema::yazim_nedeni_ayarla({});
    try {
        // std::get cannot throw here, since the refusal case has already returned.
        yazildi = cekirdek::isletme_gider::kayit_guncelle(firma_, no_, std::get<Json>(s));
    } catch (...) {
        // An exception counts as a failed write and stops here; it must not leave a slot and pass
        // through Qt's event loop.
        cekirdek::hata_metni::kullanici_cumlesi();
        yazildi = false;
    }
    if (yazildi) {
        accept();
        return;
    }
    // A write that did not land keeps the window open with the typed values, and says why.
    uyari->setText(cekirdek::sema::yazim_cumlesi(cekirdek::serbest_akis::HAVUZ_YAZILAMADI));
    // The label was hidden by the last goster call, so setting its text alone would show nothing.
    uyari->show();
}

} // namespace arayuz::diyalog_gider_duzelt
