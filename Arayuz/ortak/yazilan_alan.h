#pragma once
// Fields a person types an amount or a day into. What is typed is read strictly
// (altyapi::yazilan_tutar, altyapi::yazilan_tarih): a typing slip is refused with its
// sentence and the field is marked (red frame, the sentence as its tooltip) until it reads
// again, so a slip is never stored as another amount or another day.
//
//   QString sorun;
//   const auto t = yazilan_alan::tutar(kutu, &sorun);
//   if (!t) { not_etiketi->setText(sorun); return; }
#include <QDate>
#include <QLineEdit>
#include <QString>

#include <optional>

class QCalendarWidget;

namespace arayuz::yazilan_alan {

// Marks `alan` with `sorun` (a red frame and the sentence as its tooltip); an empty `sorun`
// takes the mark away and gives the field its own tooltip back.
void isaretle(QWidget* alan, const QString& sorun);
// The sentence `alan` is marked with; empty for an unmarked field.
QString sorunu(const QWidget* alan);

// The amount typed into `kutu`: an empty box is `bos` (nothing when `bos` is nothing: then
// `sorun` gets "Tutar yazılmadı"); an amount the strict reader refuses is nothing and `sorun`
// gets "Tutar anlaşılamadı: 12abc". The box is marked with the sentence, or unmarked.
std::optional<double> tutar(QLineEdit* kutu, QString* sorun, std::optional<double> bos = 0.0);

// A one-line field for a day: typed as "gg.aa.yyyy" (or picked from the calendar behind its
// button) and read strictly, so that "31.02.2026" is refused with "31.02.2026 diye bir gün
// yok" instead of being turned into another day.
class TarihKutusu : public QLineEdit {
public:
    explicit TarihKutusu(QWidget* ust = nullptr);
    // Writes the day as "dd.MM.yyyy" (an invalid one empties the field) and unmarks it.
    void tarih_yaz(const QDate& gun);
    // The typed day; nothing for a blank field or a day the calendar lacks, with the sentence
    // in `sorun`. The field is marked with the sentence, or unmarked.
    std::optional<QDate> tarih(QString* sorun = nullptr);
    // The calendar shown by the field's button (built on first use).
    QCalendarWidget* takvim();

private:
    void _takvimi_ac();
    QCalendarWidget* takvim_ = nullptr;
};

} // namespace arayuz::yazilan_alan
