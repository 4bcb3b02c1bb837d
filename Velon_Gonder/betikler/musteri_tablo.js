// The customer list's table in the content frame's document: for every selection box
// input[name=sirket_id] inside a table row, [its value, the trimmed visible texts of the row's
// td cells]; the header row is the first row whose text holds "Uzun Ad" and "Vergi No" (its th
// and td texts). An error text on failure.
try {
  var d = document;
  var metin = function (h) { return String(h.innerText || h.textContent || '').trim(); };
  var satirlar = [];
  var kutular = d.querySelectorAll('input[name=sirket_id]');
  for (var i = 0; i < kutular.length; i++) {
    var tr = kutular[i].closest ? kutular[i].closest('tr') : null;
    if (!tr) continue;
    var hucreler = [];
    var tdler = tr.querySelectorAll('td');
    for (var j = 0; j < tdler.length; j++) hucreler.push(metin(tdler[j]));
    satirlar.push([String(kutular[i].value || ''), hucreler]);
  }
  var basliklar = [];
  var trler = d.querySelectorAll('tr');
  for (var k = 0; k < trler.length; k++) {
    var t = String(trler[k].innerText || trler[k].textContent || '');
    if (t.indexOf('Uzun Ad') >= 0 && t.indexOf('Vergi No') >= 0) {
      var h = trler[k].querySelectorAll('th, td');
      for (var m = 0; m < h.length; m++) basliklar.push(String(h[m].innerText || h[m].textContent || '').trim());
      break;
    }
  }
  return {satirlar: satirlar, basliklar: basliklar};
} catch (e) {
  return {hata: String(e)};
}
