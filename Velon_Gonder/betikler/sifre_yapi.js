// The structure of every document (path "top", "/<index>" per level): its address path, its
// number of table rows, and per signature of the rows holding inputs (each input's type and
// name, else id, else "?", digits as "#") how many rows have it. No value is read.
var sonuc = [];
function gez(w, yol, derinlik) {
  var d;
  try { d = w.document; } catch (e) { d = null; }
  if (d) {
    var trler = d.querySelectorAll('tr'), imzalar = {};
    for (var i = 0; i < trler.length; i++) {
      var g = trler[i].querySelectorAll('input');
      if (!g.length) continue;
      var p = [];
      for (var k = 0; k < g.length; k++)
        p.push(String(g[k].getAttribute('type') || 'text') + ':' + String(g[k].name || g[k].id || '?').replace(/[0-9]/g, '#'));
      var imza = p.join(',');
      imzalar[imza] = (imzalar[imza] || 0) + 1;
    }
    var adres = '';
    try { adres = String(w.location.pathname); } catch (e) {}
    sonuc.push({cerceve: yol, adres: adres, satir: trler.length, imzalar: imzalar});
  }
  if (derinlik >= 4) return;
  var n = 0;
  try { n = w.frames.length; } catch (e) { n = 0; }
  for (var j = 0; j < n; j++) gez(w.frames[j], yol + '/' + j, derinlik + 1);
}
gez(window, 'top', 0);
return sonuc;
