// The result panel's statement export: the listing as the table shows it, into a check sheet
// in the user's Downloads folder. The company's folder is never written.
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hata_metni.h"
// After the widgets' headers: it names QLabel by an elaborated type inside its namespace.
#include "Arayuz/beyanname/parca_indirme.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace arayuz::ekran_sonuc {

// Writes the statement listing of the current result to a sheet and reports the outcome in
// ekstre_notu. The rows are chosen by index into ekstre_dokumu, copied into plain DokumSatiri
// records, and handed to dokum_yaz with a path from hedef_yolu. An empty kapsam asks the user when
// the filter hides rows, "gorunen" takes the visible rows without asking, and another text takes
// them all. Each early return leaves before anything is written.
void EkranSonuc::_ekstre_excel_aktar(const QString& kapsam) {
    if (!sonuc || sonuc->ekstre_dokumu.isEmpty()) {
        ekstre_notu->setText(QStringLiteral("Ekstre dökümü yok — aktarılacak satır yok."));
        return;
    }
    // Must run before the lines below, which read ekstre_suzgeci and ekstre_modeli.
    if (!_ekstre_kuruldu) _ekstre_kur();
    const int toplam = int(sonuc->ekstre_dokumu.size());
    const int gorunen = ekstre_suzgeci->rowCount();
    bool yalniz_gorunen = kapsam == u"gorunen";
    if (kapsam.isEmpty() && gorunen < toplam) {
        QMessageBox kutu(QMessageBox::Question, QStringLiteral("Excel'e Aktar"),
                         QStringLiteral("Süzgeç açık — hangi satırlar aktarılsın?"), QMessageBox::NoButton, this);
        QPushButton* g = kutu.addButton(QStringLiteral("Görünenler (%1)").arg(gorunen), QMessageBox::AcceptRole);
        QPushButton* t = kutu.addButton(QStringLiteral("Tümü (%1)").arg(toplam), QMessageBox::AcceptRole);
        QPushButton* v = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
        kutu.setEscapeButton(v);
        modal::ac(kutu);
        // Closing the box or choosing Vazgeç matches neither button and ends the export without
        // touching the note.
        if (kutu.clickedButton() == g) yalniz_gorunen = true;
        else if (kutu.clickedButton() != t) return;
    }
    QList<int> satirlar;
    // r is a position in the whole listing, not a table row, so the sheet keeps the listing's
    // order and the same r serves the model calls below.
    for (int r = 0; r < toplam; ++r)
        if (!yalniz_gorunen || _ekstre_gorunur(r)) satirlar << r;
    if (satirlar.isEmpty()) {
        ekstre_notu->setText(QStringLiteral("Görünür satır yok — süzgeci gevşetip yeniden deneyin."));
        return;
    }
    QList<DokumSatiri> dokum;
    dokum.reserve(satirlar.size());
    for (int r : satirlar) {
        const EkstreSatiri& s = sonuc->ekstre_dokumu[r];
        dokum << DokumSatiri{s.tarih,   s.aciklama, s.belge_turu, s.tutar, s.bakiye, ekstre_modeli->hesap_gorunumu(r).metin,
                             ekstre_modeli->not_gorunumu(r).metin};
    }
    QString yol;
    try {
        yol = arayuz::hedef_yolu(dokum_dosya_adi(*sonuc));
    } catch (...) {
        // The sentence is asked for without passing an exception, so the call belongs inside the
        // handler.
        ekstre_notu->setText(QStringLiteral("⚠ Kaydedilemedi — %1").arg(cekirdek::hata_metni::kullanici_cumlesi()));
        return;
    }
    const altyapi::Durum d = dokum_yaz(yol, dokum);
    if (!d) {
        const altyapi::DosyaHatasi& h = d.hata();
        // A file held by another program gets its own text with the full path, so the user knows
        // what to close.
        if (h.tur == altyapi::DosyaHatasi::Tur::Tutuluyor)
            ekstre_notu->setText(QStringLiteral("⚠ Kaydedilemedi — dosya başka bir programda (Excel?) açık: %1")
                                     .arg(QDir::toNativeSeparators(yol)));
        else ekstre_notu->setText(QStringLiteral("⚠ Kaydedilemedi — %1").arg(h.cumle()));
        return;
    }
    // With 120 rows and 45 visible the note says 45 and adds that the listing is partial;
    // "gorunen" with nothing filtered out gets no such remark.
    const bool eksik = yalniz_gorunen && satirlar.size() < toplam;
    ekstre_notu->setText(QStringLiteral("Kaydedildi: %1  (%2 satır%3)")
                             .arg(QDir::toNativeSeparators(yol), QString::number(satirlar.size()),
                                  eksik ? QStringLiteral(" — süzgeç uygulanmış, dökümün tamamı değil") : QString()));
    arayuz::indirme_bildir({yol}, dugme_excel);
}

} // namespace arayuz::ekran_sonuc
