// The menu of this document (`menuItems`) as [label, address] text pairs; nothing when it is
// missing or not a list.
var m;
try { m = window.menuItems; } catch (e) { return null; }
if (!Array.isArray(m)) return null;
var r = [];
for (var i = 0; i < m.length; i++) {
  var p = m[i];
  if (Array.isArray(p) && p.length >= 2) r.push([p[0] == null ? '' : String(p[0]), p[1] == null ? '' : String(p[1])]);
}
return r;
