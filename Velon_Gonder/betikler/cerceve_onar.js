// Gives every named frame's window its element's name again; the number repaired.
var n = 0;
var l = document.querySelectorAll('frame[name], iframe[name]');
for (var i = 0; i < l.length; i++) {
  try {
    var ad = l[i].getAttribute('name');
    var w = l[i].contentWindow;
    if (w && w.name !== ad) {
      w.name = ad;
      n++;
    }
  } catch (e) {}
}
return n;
