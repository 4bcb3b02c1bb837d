#include "Arayuz/cari/diyalog_cari_ekstre.h"

#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/cari/cari_cikti.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace arayuz::cari {

namespace mc = cekirdek::musteri_cari;

QString ekstre_dosya_adi(const QString& ad, int yil, const QString& uzanti) {
    return QStringLiteral("%1_Cari_Ekstre_%2.%3").arg(_guvenli(ad).left(40), QString::number(yil), uzanti);
}

CariEkstreDiyalogu::CariEkstreDiyalogu(const altyapi::Json& kayit, const QString& kimlik, const QString& ad, int yil,
                                       QWidget* ust, const QString& belge_klasoru, const QDate& bugun)
    : QDialog(ust), kayit_(kayit.is_object() ? kayit : mc::_bos_firma(ad)), kimlik_(kimlik), ad_(ad),
      belge_klasoru_(belge_klasoru), bugun_(bugun) {
    setWindowTitle(QStringLiteral("Cari Ekstre — %1").arg(ad));
    bicim::ekrana_yerlestir(this, QSize(820, 760));
    auto* dikey = new QVBoxLayout(this);
    auto* ust_satir = new QHBoxLayout;
    ust_satir->addWidget(new QLabel(QStringLiteral("Yıl")));
    yil_kutusu = new QComboBox;
    const int bu_yil = this->bugun().year();
    for (int y = bu_yil; y > bu_yil - 6; --y) yil_kutusu->addItem(QString::number(y), y);
    const int i = yil_kutusu->findData(yil);
    yil_kutusu->setCurrentIndex(i >= 0 ? i : 0);
    ust_satir->addWidget(yil_kutusu);
    ust_satir->addStretch(1);
    dikey->addLayout(ust_satir);
    onizleme = new QTextBrowser;
    onizleme->setReadOnly(true);
    onizleme->setOpenLinks(false);
    dikey->addWidget(onizleme, 1);
    not_etiketi = new QLabel;
    not_etiketi->setObjectName(QStringLiteral("altbaslik"));
    not_etiketi->setWordWrap(true);
    not_etiketi->setTextFormat(Qt::PlainText);
    dikey->addWidget(not_etiketi);
    auto* alt = new QHBoxLayout;
    dugme_pdf = new QPushButton(QStringLiteral("PDF Kaydet…"));
    dugme_pdf->setObjectName(QStringLiteral("birincil"));
    dugme_excel = new QPushButton(QStringLiteral("Excel'e İndir"));
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"));
    alt->addWidget(dugme_pdf);
    alt->addWidget(dugme_excel);
    alt->addStretch(1);
    alt->addWidget(dugme_kapat);
    dikey->addLayout(alt);

    connect(yil_kutusu, &QComboBox::currentIndexChanged, this, &CariEkstreDiyalogu::onizle);
    connect(dugme_pdf, &QPushButton::clicked, this, [this] { pdf_kaydet(varsayilan_yol()); });
    connect(dugme_excel, &QPushButton::clicked, this, [this] { excel_indir(); });
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::reject);
    onizle();
}

QDate CariEkstreDiyalogu::bugun() const { return bugun_.isValid() ? bugun_ : QDate::currentDate(); }
int CariEkstreDiyalogu::yil() const { return yil_kutusu->currentData().toInt(); }

QString CariEkstreDiyalogu::buro() const {
    try {
        return cekirdek::ayarlar::buro_odeme().alici;
    } catch (...) {
        return {};
    }
}

QString CariEkstreDiyalogu::html() const {
    return mc::ekstre_html(ad_, kimlik_, yil(), mc::ekstre_satirlari(kayit_, yil(), bugun()), buro(),
                           bugun().toString(Qt::ISODate));
}

void CariEkstreDiyalogu::onizle() { onizleme->setHtml(html()); }

QString CariEkstreDiyalogu::varsayilan_yol() const {
    return mc::benzersiz_yol(QDir(mc::indirilenler()).filePath(ekstre_dosya_adi(ad_, yil(), QStringLiteral("pdf"))));
}

bool CariEkstreDiyalogu::pdf_kaydet(const QString& yol) { return pdf_kaydet_bildir(this, html(), yol, dugme_pdf, not_etiketi); }

QString CariEkstreDiyalogu::excel_indir() {
    QString yol;
    try {
        yol = hedef_yolu(ekstre_dosya_adi(ad_, yil(), QStringLiteral("xlsx")));
        mc::ekstre_excel(ad_, kimlik_, yil(), mc::ekstre_satirlari(kayit_, yil(), bugun()), yol, buro());
    } catch (...) {
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Kaydedilemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        return {};
    }
    not_etiketi->setText(QStringLiteral("✔ Excel İndirilenler'e kaydedildi → %1").arg(QDir::toNativeSeparators(yol)));
    indirme_bildir({yol}, dugme_excel);
    return yol;
}

} // namespace arayuz::cari
