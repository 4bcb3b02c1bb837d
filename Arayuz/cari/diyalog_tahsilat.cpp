/*
 * Collects a date, one amount per payment kind and a description, and hands them back without
 * storing them. The constructor makes one box for each kind in mc::TAHSILAT_TURLERI(), and an edit
 * in any amount box redraws the total through degerler() and tahsilat_toplami(). degerler() is
 * lenient and passes unreadable amounts on as typed. The strictness sits in accept(), which first
 * parses the widgets, then tries the values on an in-memory store, and closes the dialog only when
 * both steps pass.
 */
#include "Arayuz/cari/diyalog_tahsilat.h"

#include "Altyapi/para.h"
#include "Arayuz/ortak/json_alani.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace arayuz::cari {

namespace mc = cekirdek::musteri_cari;
using altyapi::Json;

namespace {

QString metin(const Json& j, const char* anahtar) { return json_metni(j, anahtar); }

} // namespace

double tahsilat_toplami(const QList<mc::TutarGirdisi>& tutarlar) {
    // Summed in whole kuruş: each box is already two decimals.
    long long kurus = 0;
    // Text goes through the typed-amount reader, any other variant through mc::tutar_coz; a value
    // that does not read adds nothing. Amounts of 10,10 and 20,20 become 1010 + 2020 = 3030 and
    // return as 30.30, with no binary drift from adding the doubles.
    for (const auto& [tur, deger] : tutarlar)
        if (const auto x = deger.typeId() == QMetaType::QString ? altyapi::yazilan_tutar(deger.toString()) : mc::tutar_coz(deger))
            kurus += std::llround(altyapi::yuvarla2(*x) * 100.0);
    return double(kurus) / 100.0;
}

TahsilatDiyalogu::TahsilatDiyalogu(const QString& firma_adi, std::optional<double> kalan,
                                   const std::optional<Json>& mevcut, QWidget* ust)
    : QDialog(ust) {
    setWindowTitle(QStringLiteral("Tahsilat — %1").arg(firma_adi));
    setMinimumWidth(420);
    auto* y = new QVBoxLayout(this);
    baslik_etiketi = new QLabel(firma_adi, this);
    baslik_etiketi->setTextFormat(Qt::PlainText);
    baslik_etiketi->setFont(bicim::kalin(11));
    baslik_etiketi->setWordWrap(true);
    y->addWidget(baslik_etiketi);
    if (kalan) {
        kalan_etiketi = new QLabel(QStringLiteral("Kalan borç: %1").arg(altyapi::para_tl(*kalan)), this);
        kalan_etiketi->setObjectName(QStringLiteral("altbaslik"));
        y->addWidget(kalan_etiketi);
    }

    auto* form = new QFormLayout;
    tarih_kutusu = new yazilan_alan::TarihKutusu(this);
    // Today stands unless the edited row carries a real day in its first ten characters: a row
    // dated "2026-02-31" opens on today's date.
    QDate gun = QDate::currentDate();
    if (mevcut) {
        const QDate d = QDate::fromString(metin(*mevcut, "tarih").left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) gun = d;
    }
    tarih_kutusu->tarih_yaz(gun);
    form->addRow(QStringLiteral("Tarih"), tarih_kutusu);
    const QString mevcut_tur = mevcut ? metin(*mevcut, "tur") : QString();
    QLineEdit* odak = nullptr;
    for (const QString& tur : mc::TAHSILAT_TURLERI()) {
        auto* k = new QLineEdit(this);
        k->setAlignment(Qt::AlignRight);
        k->setPlaceholderText(QStringLiteral("0,00"));
        // An edited row has one kind, so one box is filled and gets the focus. The amount is taken
        // over only when it is a JSON number; otherwise the box stays blank but is still focused.
        if (mevcut && tur == mevcut_tur) {
            const auto it = mevcut->find("tutar");
            if (it != mevcut->end() && it->is_number()) k->setText(bicim::para(it->get<double>()));
            odak = k;
        }
        // Connected after setText(), because toplami_yaz() needs toplam_etiketi, which does not
        // exist yet, and degerler() calls at() for each kind, which throws while the map is
        // incomplete.
        connect(k, &QLineEdit::textChanged, this, &TahsilatDiyalogu::toplami_yaz);
        tutar_kutulari[tur] = k;
        form->addRow(mc::TUR_ADI().at(tur), k);
    }
    aciklama_kutusu = new QLineEdit(mevcut ? metin(*mevcut, "aciklama") : QString(), this);
    aciklama_kutusu->setPlaceholderText(QStringLiteral("isteğe bağlı — ör. Eylül ücreti"));
    form->addRow(QStringLiteral("Açıklama"), aciklama_kutusu);
    y->addLayout(form);

    toplam_etiketi = new QLabel(this);
    toplam_etiketi->setFont(bicim::kalin(10));
    y->addWidget(toplam_etiketi);
    hata_etiketi = new QLabel(this);
    hata_etiketi->setTextFormat(Qt::PlainText);
    hata_etiketi->setWordWrap(true);
    hata_etiketi->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(bicim::RENK_HATA)));
    y->addWidget(hata_etiketi);

    auto* kutu = new QDialogButtonBox(this);
    dugme_kaydet = kutu->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    dugme_kaydet->setObjectName(QStringLiteral("birincil"));
    dugme_kaydet->setDefault(true);
    dugme_vazgec = kutu->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    connect(kutu, &QDialogButtonBox::accepted, this, &TahsilatDiyalogu::accept);
    connect(kutu, &QDialogButtonBox::rejected, this, &TahsilatDiyalogu::reject);
    y->addWidget(kutu);

    toplami_yaz();
    (odak ? odak : tutar_kutulari.at(mc::TAHSILAT_TURLERI().first()))->setFocus();
}

TahsilatDegerleri TahsilatDiyalogu::degerler() const {
    TahsilatDegerleri d;
    if (const std::optional<QDate> g = altyapi::yazilan_tarih(tarih_kutusu->text()))
        d.tarih = g->toString(QStringLiteral("yyyy-MM-dd"));
    for (const QString& tur : mc::TAHSILAT_TURLERI()) {
        const QString t = tutar_kutulari.at(tur)->text();
        // A blank box means no payment of that kind, so it is left out instead of being passed on
        // as zero.
        if (t.trimmed().isEmpty()) continue;
        // Handed on in the store's own writing, so that the store reads the very amount typed.
        const std::optional<double> x = altyapi::yazilan_tutar(t);
        // Unreadable text such as "12abc" is handed on unchanged, which lets the total line treat
        // it as 0 while the user is still typing.
        d.tutarlar.append({tur, x ? altyapi::para(*x) : t});
    }
    d.aciklama = aciklama_kutusu->text();
    return d;
}

void TahsilatDiyalogu::toplami_yaz() {
    toplam_etiketi->setText(QStringLiteral("Toplam tahsilat: %1").arg(altyapi::para_tl(tahsilat_toplami(degerler().tutarlar))));
}

void TahsilatDiyalogu::accept() {
    // What was typed, strictly: every slip is marked, the first one is said.
    QStringList sorunlar;
    // Each failing reader puts its sentence here before it is appended. The date is read first, so
    // its sentence heads the list.
    QString sorun;
    if (!tarih_kutusu->tarih(&sorun)) sorunlar << sorun;
    for (const QString& tur : mc::TAHSILAT_TURLERI())
        if (!yazilan_alan::tutar(tutar_kutulari.at(tur), &sorun)) sorunlar << sorun;
    if (!sorunlar.isEmpty()) {
        hata_etiketi->setText(sorunlar.join(u'\n'));
        return;
    }
    const TahsilatDegerleri d = degerler();
    // The store's own rules on a scratch store: nothing is written here.
    Json deneme{{"firmalar", Json::object()}};
    // The trial entry goes under a throwaway identity and is dropped on return. Only a DegerHatasi
    // becomes a sentence in the dialog; any other exception leaves this slot.
    try {
        mc::tahsilat_ekle(deneme, QStringLiteral("deneme"), d.tarih, d.tutarlar, d.aciklama);
    } catch (const cekirdek::DegerHatasi& e) {
        hata_etiketi->setText(e.cumle());
        return;
    }
    // Removes the sentence of an earlier refused attempt before the dialog closes.
    hata_etiketi->clear();
    QDialog::accept();
}

} // namespace arayuz::cari
