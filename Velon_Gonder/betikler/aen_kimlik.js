// The state of each credential box, never its value: "yok" when the screen has no such
// element, "dolu" when its value is not blank, "bos" otherwise.
// arguments: list of box ids.
var r = {};
var l = arguments[0] || [];
for (var i = 0; i < l.length; i++) {
  var e = document.getElementById(l[i]);
  r[l[i]] = !e ? 'yok' : (String(e.value == null ? '' : e.value).trim() ? 'dolu' : 'bos');
}
return r;
