#include "Arayuz/velon/diyalog_velon_firmalar.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"

#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz {

namespace vfa = cekirdek::velon_firma_al;

namespace {

QString alan(const altyapi::Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar)) return {};
    const altyapi::Json& d = j[anahtar];
    if (d.is_string()) return altyapi::qs(d.get<std::string>()).trimmed();
    if (d.is_number_integer()) return QString::number(d.get<long long>());
    return {};
}

QString sinif_adi(const QString& kod) {
    for (const auto& [k, ad] : vfa::SINIF_ADLARI())
        if (k == kod) return ad;
    return {};
}

QColor durum_rengi(const vfa::Aday& a) {
    if (!a.tur_farki.isEmpty()) return QColor(bicim::RENK_UYARI);
    if (a.durum == vfa::YENI) return QColor(bicim::RENK_OK);
    if (a.durum == vfa::TEKRAR) return QColor(bicim::RENK_UYARI);
    if (a.durum == vfa::VAR) return QColor(bicim::RENK_SOLUK);
    return QColor(bicim::RENK_HATA);
}

QString renk_stili(const char* renk) { return QStringLiteral("color: %1;").arg(QString::fromLatin1(renk)); }

} // namespace

VelonFirmalarDiyalogu::VelonFirmalarDiyalogu(const QList<vfa::Aday>& adaylar, const QString& defter_turu, int yil,
                                             QWidget* ust)
    : QDialog(ust), _adaylar(adaylar), _defter_turu(defter_turu) {
    const QString tur = cekirdek::defter::tur_adi(defter_turu);
    setWindowTitle(QStringLiteral("Velon'dan %1 Firmaları").arg(tur));
    setModal(true);
    resize(1080, 620);

    auto* d = new QVBoxLayout(this);
    d->setSpacing(8);
    _basliklar_kur(d, yil, tur);
    _araclar_kur(d, yil);

    tablo = new QTableWidget(0, SUTUN_SAYISI, this);
    tablo->setHorizontalHeaderLabels({QStringLiteral("SEÇ"), QStringLiteral("DURUM"), QStringLiteral("KLASÖR ADI"),
                                      QStringLiteral("VELON KISA ADI"), QStringLiteral("UNVAN"),
                                      QStringLiteral("VERGİ / TC NO"), QStringLiteral("VELON SINIFI")});
    tablo->verticalHeader()->setVisible(false);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setAlternatingRowColors(true);
    tablo->setSortingEnabled(false);
    tablo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    d->addWidget(tablo, 1);

    not_satiri = new QLabel(this);
    not_satiri->setWordWrap(true);
    d->addWidget(not_satiri);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    dugme_ekle = new QPushButton(this);
    dugme_ekle->setObjectName(QStringLiteral("birincil"));
    dugme_ekle->setDefault(true);
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    alt->addWidget(dugme_ekle);
    alt->addWidget(dugme_vazgec);
    d->addLayout(alt);

    _doldur();
    _sutunlari_olcule();

    connect(tablo, &QTableWidget::itemChanged, this, &VelonFirmalarDiyalogu::_hucre_degisti);
    connect(arama, &QLineEdit::textChanged, this, &VelonFirmalarDiyalogu::_ara);
    connect(dugme_tumu, &QPushButton::clicked, this, &VelonFirmalarDiyalogu::_tumunu_sec);
    connect(dugme_yeniden, &QPushButton::clicked, this, &VelonFirmalarDiyalogu::_yeniden_cek);
    connect(dugme_ekle, &QPushButton::clicked, this, &VelonFirmalarDiyalogu::_ekle);
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);

    _tazele();
}

// The title and the counts of what Velon gave.
void VelonFirmalarDiyalogu::_basliklar_kur(QVBoxLayout* d, int yil, const QString& tur) {
    QStringList siniflar;
    for (const QString& kod : vfa::SINIFLAR(_defter_turu)) siniflar << sinif_adi(kod);
    baslik = new QLabel(QStringLiteral("%1 yılı · Velon %2 firmaları").arg(yil).arg(siniflar.join(QStringLiteral(" + "))), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    d->addWidget(baslik);

    int yeni = 0, var = 0;
    for (const vfa::Aday& a : _adaylar) {
        if (a.durum == vfa::YENI) ++yeni;
        if (a.durum == vfa::VAR) ++var;
    }
    altbaslik = new QLabel(
        QStringLiteral("Velon'da %1 firma bulundu — %2 yeni, %3 zaten programda. Seçilen firmalar '%4' olarak açılır; "
                       "Velon kısa adı, vergi no ve Velon kimliği kaydedilir (gönderimde müşteri listesi taranmaz). "
                       "Var olan firmalara dokunulmaz.")
            .arg(_adaylar.size())
            .arg(yeni)
            .arg(var)
            .arg(tur),
        this);
    altbaslik->setObjectName(QStringLiteral("altbaslik"));
    altbaslik->setWordWrap(true);
    d->addWidget(altbaslik);
}

void VelonFirmalarDiyalogu::_araclar_kur(QVBoxLayout* d, int yil) {
    auto* araclar = new QHBoxLayout;
    dugme_tumu = new QPushButton(QStringLiteral("Tümünü Seç"), this);
    arama = new QLineEdit(this);
    arama->setPlaceholderText(QStringLiteral("Firma ara…"));
    arama->setClearButtonEnabled(true);
    yil_kutusu = new QSpinBox(this);
    yil_kutusu->setRange(2000, 2100);
    yil_kutusu->setValue(yil);
    dugme_yeniden = new QPushButton(QStringLiteral("Bu Yılla Yeniden Çek"), this);
    dugme_yeniden->setToolTip(QStringLiteral("Velon'daki müşteri listesini seçtiğiniz yılın filtresiyle yeniden okur "
                                             "(SALT OKUMA — Velon'da hiçbir şey değişmez)."));
    araclar->addWidget(dugme_tumu);
    araclar->addWidget(arama, 1);
    araclar->addWidget(new QLabel(QStringLiteral("Yıl:"), this));
    araclar->addWidget(yil_kutusu);
    araclar->addWidget(dugme_yeniden);
    d->addLayout(araclar);
}

// Column widths once the rows are in.
void VelonFirmalarDiyalogu::_sutunlari_olcule() {
    auto* baslik_satiri = tablo->horizontalHeader();
    for (int s : {int(S_SEC), int(S_DURUM), int(S_VERGI), int(S_SINIF)})
        baslik_satiri->setSectionResizeMode(s, QHeaderView::ResizeToContents);
    baslik_satiri->setSectionResizeMode(S_KLASOR, QHeaderView::Interactive);
    baslik_satiri->setSectionResizeMode(S_KISA_AD, QHeaderView::Interactive);
    tablo->setColumnWidth(S_KLASOR, 170);
    // 130 px, or the heading's own width where the font needs more.
    tablo->setColumnWidth(S_KISA_AD, std::max(130, baslik_satiri->sectionSizeHint(S_KISA_AD)));
    bicim::esnek_sutun(tablo, S_UNVAN, 240);
}

void VelonFirmalarDiyalogu::_yeniden_cek() {
    yeniden_yil = yil_kutusu->value();
    reject();
}

void VelonFirmalarDiyalogu::_doldur() {
    _dolduruluyor = true;
    tablo->setRowCount(int(_adaylar.size()));
    const Qt::ItemFlags salt = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    for (int r = 0; r < _adaylar.size(); ++r) {
        const vfa::Aday& a = _adaylar[r];
        const bool eklenebilir = a.eklenebilir();

        auto* sec = new QTableWidgetItem;
        if (eklenebilir) {
            sec->setFlags(salt | Qt::ItemIsUserCheckable);
            sec->setCheckState(a.secili ? Qt::Checked : Qt::Unchecked);
        } else {
            sec->setFlags(salt);
        }
        tablo->setItem(r, S_SEC, sec);

        auto* durum = new QTableWidgetItem(vfa::durum_metni(a.durum));
        durum->setFlags(salt);
        durum->setForeground(QBrush(durum_rengi(a)));
        durum->setToolTip(a.sebep);
        tablo->setItem(r, S_DURUM, durum);

        auto* klasor = new QTableWidgetItem(a.klasor);
        if (eklenebilir) {
            klasor->setFlags(salt | Qt::ItemIsEditable);
            klasor->setToolTip(QStringLiteral("Programdaki klasör adı — çift tıklayıp değiştirebilirsiniz."));
        } else {
            klasor->setFlags(salt);
            klasor->setForeground(QBrush(QColor(bicim::RENK_SOLUK)));
            klasor->setToolTip(a.sebep);
        }
        tablo->setItem(r, S_KLASOR, klasor);

        const QString vergi = alan(a.kayit, "vergi_no");
        const QString metinler[] = {alan(a.kayit, "kisa_ad"), alan(a.kayit, "uzun_ad"),
                                    vergi.isEmpty() ? alan(a.kayit, "tc") : vergi, sinif_adi(alan(a.kayit, "sinif"))};
        const int sutunlar[] = {S_KISA_AD, S_UNVAN, S_VERGI, S_SINIF};
        for (int i = 0; i < 4; ++i) {
            auto* oge = new QTableWidgetItem(metinler[i]);
            oge->setFlags(salt);
            oge->setToolTip(metinler[i]);
            tablo->setItem(r, sutunlar[i], oge);
        }
    }
    _dolduruluyor = false;
}

void VelonFirmalarDiyalogu::_hucre_degisti(QTableWidgetItem* oge) {
    if (_dolduruluyor || !oge) return;
    const int r = oge->row();
    if (r < 0 || r >= _adaylar.size()) return;
    if (oge->column() == S_SEC && (oge->flags() & Qt::ItemIsUserCheckable)) {
        _adaylar[r].secili = oge->checkState() == Qt::Checked;
    } else if (oge->column() == S_KLASOR) {
        _adaylar[r].klasor = oge->text().trimmed();
    } else {
        return;
    }
    _tazele();
}

void VelonFirmalarDiyalogu::_ara(const QString& metin) {
    const QString aranan = cekirdek::firma::arama_anahtari(metin.trimmed());
    for (int r = 0; r < _adaylar.size(); ++r) {
        bool goster = aranan.isEmpty();
        if (!goster) {
            const vfa::Aday& a = _adaylar[r];
            const QString butun = QStringList{a.klasor, tablo->item(r, S_KISA_AD)->text(), tablo->item(r, S_UNVAN)->text(),
                                              tablo->item(r, S_VERGI)->text()}
                                      .join(QLatin1Char(' '));
            goster = cekirdek::firma::arama_anahtari(butun).contains(aranan);
        }
        tablo->setRowHidden(r, !goster);
    }
}

void VelonFirmalarDiyalogu::_tumunu_sec() {
    QList<int> satirlar;
    bool hepsi = true;
    for (int r = 0; r < _adaylar.size(); ++r) {
        if (tablo->isRowHidden(r) || !_adaylar[r].eklenebilir()) continue;
        if (!(tablo->item(r, S_SEC)->flags() & Qt::ItemIsUserCheckable)) continue;
        satirlar << r;
        hepsi = hepsi && _adaylar[r].secili;
    }
    if (satirlar.isEmpty()) return;
    _dolduruluyor = true;
    for (int r : satirlar) {
        _adaylar[r].secili = !hepsi;
        tablo->item(r, S_SEC)->setCheckState(hepsi ? Qt::Unchecked : Qt::Checked);
    }
    _dolduruluyor = false;
    _tazele();
}

QList<vfa::Aday> VelonFirmalarDiyalogu::secilenler() const {
    QList<vfa::Aday> l;
    for (const vfa::Aday& a : _adaylar)
        if (a.secili && a.eklenebilir()) l << a;
    return l;
}

QStringList VelonFirmalarDiyalogu::sorunlar() const {
    QStringList l;
    QSet<QString> gorulen;
    for (const vfa::Aday& a : secilenler()) {
        QString sorun = cekirdek::firma::ad_sorunu(a.klasor);
        const QString buyuk = a.klasor.toUpper();
        if (sorun.isEmpty() && gorulen.contains(buyuk)) sorun = QStringLiteral("'%1' iki kez seçildi").arg(a.klasor);
        gorulen.insert(buyuk);
        if (!sorun.isEmpty()) l << QStringLiteral("%1: %2").arg(a.klasor, sorun);
    }
    return l;
}

void VelonFirmalarDiyalogu::_tazele() {
    const int sayi = int(secilenler().size());
    dugme_ekle->setText(QStringLiteral("Firmaları Ekle (%1)").arg(sayi));
    dugme_ekle->setEnabled(sayi > 0);

    const QStringList sorun = sorunlar();
    bool eklenebilir_var = false;
    int farkli = 0;
    for (const vfa::Aday& a : _adaylar) {
        eklenebilir_var = eklenebilir_var || a.eklenebilir();
        if (!a.tur_farki.isEmpty()) ++farkli;
    }
    if (!sorun.isEmpty()) {
        not_satiri->setText(QStringLiteral("⚠ ") + sorun.mid(0, 3).join(QStringLiteral(" · ")));
        not_satiri->setStyleSheet(renk_stili(bicim::RENK_HATA));
    } else if (!eklenebilir_var) {
        not_satiri->setText(_adaylar.isEmpty()
                                ? QStringLiteral("Velon'da bu yıl ve sınıfta firma bulunamadı.")
                                : QStringLiteral("Eklenecek yeni firma yok — listedeki firmaların hepsi programda zaten kayıtlı."));
        not_satiri->setStyleSheet(QString());
    } else if (farkli > 0) {
        not_satiri->setText(QStringLiteral("⚠ %1 firma programda FARKLI defter türüyle kayıtlı (turuncu) — türü Firma "
                                           "Yönetimi › 'Düzenle…' ile değiştirebilirsiniz.")
                                .arg(farkli));
        not_satiri->setStyleSheet(renk_stili(bicim::RENK_UYARI));
    } else {
        not_satiri->clear();
        not_satiri->setStyleSheet(QString());
    }
}

void VelonFirmalarDiyalogu::_ekle() {
    _tazele();
    if (!sorunlar().isEmpty() || secilenler().isEmpty()) return;
    accept();
}

} // namespace arayuz
