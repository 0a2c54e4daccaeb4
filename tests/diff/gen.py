#!/usr/bin/env python3
"""Random Pascal programs in the ground that brixolt and fpc -Miso share.

    gen.py SEED [SIZE]      writes one program to standard output

Every program is valid and fully defined by construction: integers stay
within 16 bits (each expression carries the interval of its values, and a
store that could leave its variable's range is wrapped with mod), indices
and case selectors always hit, divisors are never zero, every variable is
set before it is read, loops are counted, recursion is bounded, and the
work and output of a run are budgeted.  Expressions have no side effects,
so the order in which a compiler evaluates operands, full or short-circuit
boolean evaluation and fpc's double evaluation of a mod's left operand
cannot change the output.  Booleans and enumerations are written through
ord (the letter case of TRUE is the implementation's); reals are quarters
of small integers, exact in binary32 and binary64, written with two
decimals.
"""
import random
import re
import sys

B = 1000            # plain integer variables stay within -B..B
LIM = 32767         # no intermediate value may pass this
RQ = 4000           # real variables hold k/4 with |k| <= RQ
LETTERS = 'abcdefghijklmnopqrstuvwxyz'


class Ty:
    """A type: kind is int, char, bool, enum, real, arr, rec, str, set, ptr."""

    def __init__(self, kind, name=None, lo=0, hi=0, consts=None, idx=None,
                 elem=None, fields=None, variants=None, tag=None, n=0):
        self.kind, self.name, self.lo, self.hi = kind, name, lo, hi
        self.consts, self.idx, self.elem = consts, idx, elem
        self.fields, self.variants, self.tag, self.n = fields, variants, tag, n

    def ordinal(self):
        return self.kind in ('int', 'char', 'bool', 'enum')

    def text(self):
        """How a declaration names the type."""
        if self.name:
            return self.name
        if self.kind == 'int':
            return 'integer' if (self.lo, self.hi) == (-B, B) else \
                '%d..%d' % (self.lo, self.hi)
        if self.kind == 'char':
            return 'char' if (self.lo, self.hi) == (97, 122) else \
                "'%s'..'%s'" % (chr(self.lo), chr(self.hi))
        if self.kind == 'bool':
            return 'boolean'
        if self.kind == 'real':
            return 'real'
        raise ValueError(self.kind)

    def lit(self, v):
        """The constant with ordinal v."""
        if self.kind == 'int':
            return str(v) if v >= 0 else '(%d)' % v
        if self.kind == 'char':
            return "'%s'" % chr(v)
        if self.kind == 'bool':
            return 'true' if v else 'false'
        return self.consts[v]

    def same(self, other):
        """Assignment compatible as ordinal values of one host type."""
        return self.kind == other.kind and (
            self.kind != 'enum' or self.consts is other.consts)


INT = Ty('int', lo=-B, hi=B)
CHAR = Ty('char', lo=97, hi=122)
BOOL = Ty('bool', lo=0, hi=1)
REAL = Ty('real')


class Var:
    def __init__(self, name, ty, writable=True, kind='var'):
        self.name, self.ty, self.writable, self.kind = name, ty, writable, kind


class Routine:
    def __init__(self, name, parent, is_func, pure):
        self.name, self.parent, self.is_func, self.pure = name, parent, is_func, pure
        self.params = []        # (Var, by_var)
        self.locals = []        # ordinary locals
        self.scratch = []       # loop controls and counters: (name, type text)
        self.nested = []
        self.rty = None
        self.depth_param = None  # bounded recursion: name of the depth parameter
        self.depth = 0
        self.cost = 1
        self.out = 0
        self.heap = 0
        self.labels = []
        self.level = 0 if parent is None else parent.level + 1
        self.visible_routines = []   # set when its body is generated


class Gen:
    def __init__(self, seed, size):
        self.r = random.Random(seed)
        self.seed = seed
        self.size = size
        self.uid = 0
        self.types = []          # type declarations in order: (name, text)
        self.enums, self.subs, self.arrs, self.recs, self.strs = [], [], [], [], []
        self.setty = Ty('set', name='tset')
        self.node = None
        self.ptr = None
        self.use_real = self.r.random() < 0.5
        self.use_list = self.r.random() < 0.6
        self.consts = set(BUILTIN)

    # ---- names -----------------------------------------------------------
    def fresh(self, prefix):
        self.uid += 1
        return '%s%d' % (prefix, self.uid)

    def chance(self, p):
        return self.r.random() < p

    # ---- types -----------------------------------------------------------
    def make_types(self):
        r = self.r
        for _ in range(r.randint(1, 3)):
            name = self.fresh('te')
            consts = [self.fresh('k') for _ in range(r.randint(2, 5))]
            self.consts.update(consts)
            t = Ty('enum', name=name, lo=0, hi=len(consts) - 1, consts=consts)
            self.enums.append(t)
            self.types.append((name, '(%s)' % ', '.join(consts)))
        for _ in range(r.randint(1, 3)):
            name = self.fresh('ts')
            if self.chance(0.7):
                lo = r.randint(-20, 20)
                t = Ty('int', name=name, lo=lo, hi=lo + r.randint(1, 30))
                self.types.append((name, '%d..%d' % (t.lo, t.hi)))
            else:
                lo = r.randint(97, 115)
                t = Ty('char', name=name, lo=lo, hi=lo + r.randint(1, 7))
                self.types.append((name, "'%s'..'%s'" % (chr(t.lo), chr(t.hi))))
            self.subs.append(t)
        for _ in range(r.randint(1, 2)):
            n = r.randint(2, 9)
            name = self.fresh('tstr')
            t = Ty('str', name=name, n=n)
            self.strs.append(t)
            self.types.append((name, 'packed array[1..%d] of char' % n))
        self.types.append(('tset', 'set of 0..127'))
        for _ in range(r.randint(1, 3)):
            self.make_record()
        for _ in range(r.randint(1, 3)):
            self.make_array()
        if self.use_list:
            self.ptr = Ty('ptr', name='tptr')
            self.node = Ty('rec', name='tnode',
                           fields=[('val', INT), ('nxt', self.ptr)],
                           variants=None)
            self.types.append(('tptr', '^tnode'))
            self.types.append(('tnode', 'record val: integer; nxt: tptr end'))

    def index_type(self):
        r = self.r
        c = r.random()
        if c < 0.45:
            lo = r.randint(-5, 8)
            return Ty('int', lo=lo, hi=lo + r.randint(0, 5))
        if c < 0.6:
            lo = r.randint(97, 110)
            return Ty('char', lo=lo, hi=lo + r.randint(0, 3))
        if c < 0.7:
            return BOOL
        if c < 0.85 and self.enums:
            return r.choice(self.enums)
        small = [s for s in self.subs if s.hi - s.lo <= 8]
        if small:
            return r.choice(small)
        return Ty('int', lo=1, hi=3)

    def scalar_type(self, allow_real=True):
        r = self.r
        pool = [INT, INT, INT, CHAR, BOOL] + self.enums + self.subs
        if allow_real and self.use_real:
            pool.append(REAL)
        return r.choice(pool)

    def elem_type(self):
        c = self.r.random()
        if c < 0.15 and self.recs:
            return self.r.choice(self.recs)
        if c < 0.25 and self.strs:
            return self.r.choice(self.strs)
        return self.scalar_type()

    def make_array(self):
        r = self.r
        name = self.fresh('ta')
        dims = [self.index_type() for _ in range(r.choice([1, 1, 2, 2, 3]))]
        count = 1
        for d in dims:
            count *= d.hi - d.lo + 1
        while count > 40 and len(dims) > 1:
            dims.pop()
            count = 1
            for d in dims:
                count *= d.hi - d.lo + 1
        elem = self.elem_type()
        t = Ty('arr', name=name, idx=dims, elem=elem)
        self.arrs.append(t)
        self.types.append((name, 'array[%s] of %s' % (
            ', '.join(d.text() for d in dims), elem.text())))

    def make_record(self):
        r = self.r
        name = self.fresh('tr')
        fields = []
        for _ in range(r.randint(1, 3)):
            ft = self.scalar_type()
            if self.chance(0.15) and self.strs:
                ft = r.choice(self.strs)
            fields.append((self.fresh('f'), ft))
        variants = None
        tag = None
        if self.chance(0.6):
            tag = self.fresh('tg')
            variants = []
            tagty = self.fresh('tt')
            for _ in range(r.randint(2, 3)):
                variants.append([(self.fresh('f'), self.scalar_type())
                                 for _ in range(r.randint(0, 2))])
        t = Ty('rec', name=name, fields=fields, variants=variants, tag=tag)
        self.recs.append(t)
        parts = ['%s: %s' % (f, ft.text()) for f, ft in fields]
        text = 'record ' + '; '.join(parts)
        if variants:
            arms = []
            for i, vs in enumerate(variants):
                arms.append('%d: (%s)' % (i, '; '.join(
                    '%s: %s' % (f, ft.text()) for f, ft in vs)))
            self.types.append((tagty, '0..%d' % (len(variants) - 1)))
            text += '; case %s: %s of %s' % (tag, tagty, '; '.join(arms))
        self.types.append((name, text + ' end'))

    # ---- the program -------------------------------------------------------
    def program(self):
        self.make_types()
        self.main = Routine('main', None, False, False)
        self.out_budget = 6000
        main = self.main
        for _ in range(self.r.randint(4, 8 + self.size)):
            main.locals.append(Var(self.fresh('g'), self.var_type()))
        if self.use_list:
            main.locals.append(Var('head', self.ptr, writable=False, kind='head'))
            main.scratch.append(('tmp', 'tptr'))
        self.routines(main, 0)
        body = self.body(main, self.r.randint(6, 10 + 2 * self.size))
        lines = ['program p%d(output);' % self.seed]
        if main.labels:
            lines.append('label %s;' % ', '.join(str(l) for l in main.labels))
            main.labels = []
        if self.types:
            lines.append('type')
            for name, text in self.types:
                lines.extend(wrap('  %s = %s;' % (name, text)))
        lines.extend(self.decls(main))
        for sub in main.nested:
            lines.extend(self.routine_text(sub, 0))
        lines.append('begin')
        lines.extend(body)
        lines.append('end.')
        out = []
        for l in lines:
            out.extend(wrap(l))
        return '\n'.join(out) + '\n'

    def var_type(self):
        c = self.r.random()
        if c < 0.5:
            return self.scalar_type()
        if c < 0.7 and self.arrs:
            return self.r.choice(self.arrs)
        if c < 0.85 and self.recs:
            return self.r.choice(self.recs)
        if c < 0.93:
            return self.setty
        if self.strs:
            return self.r.choice(self.strs)
        return INT

    def decls(self, rt):
        lines = []
        if rt.labels:
            lines.append('label %s;' % ', '.join(str(l) for l in rt.labels))
        vs = [(v.name, v.ty.text()) for v in rt.locals] + rt.scratch
        if vs:
            lines.append('var')
            for name, t in vs:
                lines.append('  %s: %s;' % (name, t))
        return lines

    def routines(self, parent, depth):
        """Declares the routines nested in parent."""
        r = self.r
        if depth >= 3:
            return
        n = r.randint(0, 3 if depth == 0 else 2)
        for _ in range(n):
            is_func = self.chance(0.45)
            pure = is_func or parent.pure or self.chance(0.15)
            rt = Routine(self.fresh('fn' if is_func else 'pr'), parent, is_func, pure)
            if is_func:
                rt.rty = r.choice([INT, INT, INT, CHAR, BOOL] + self.enums +
                                  [s for s in self.subs])
            for _ in range(r.randint(0, 3)):
                t = self.var_type() if self.chance(0.5) else self.scalar_type()
                by_var = (not pure) and self.chance(0.4) or \
                    (pure and t.kind in ('arr', 'rec') and self.chance(0.3))
                # a pure routine only reads its VAR parameters
                rt.params.append((Var(self.fresh('a'), t, writable=not (pure and by_var)),
                                  by_var))
            if self.chance(0.3):
                rt.depth_param = self.fresh('dp')
                rt.depth = r.randint(1, 5)
            outer = [v.name for p in self.chain(parent) for v in p.locals if v.name != 'head']
            for _ in range(r.randint(0, 4)):
                # now and then a local hides a variable of an enclosing block
                name = r.choice(outer) if outer and self.chance(0.1) else self.fresh('v')
                if name in [v.name for v, _ in rt.params] + [v.name for v in rt.locals]:
                    name = self.fresh('v')
                rt.locals.append(Var(name, self.var_type()))
            # routines see what is declared before them, and themselves
            rt.visible_routines = self.visible_from(parent)
            self.routines(rt, depth + 1)
            parent.nested.append(rt)
            rt.body_lines = self.body(rt, r.randint(2, 5 + self.size))

    def chain(self, rt):
        while rt is not None:
            yield rt
            rt = rt.parent

    def visible_from(self, parent):
        """Routines a routine nested in parent may call, apart from its own."""
        vis = []
        p = parent
        while p is not None:
            vis.extend(p.nested)
            p = p.parent
        return vis

    def routine_text(self, rt, ind):
        pad = '  ' * (ind + 1)
        ps = []
        if rt.depth_param:
            ps.append('%s: integer' % rt.depth_param)
        for v, by_var in rt.params:
            ps.append(('var ' if by_var else '') + '%s: %s' % (v.name, v.ty.text()))
        head = ('function ' if rt.is_func else 'procedure ') + rt.name
        if ps:
            head += '(' + '; '.join(ps) + ')'
        if rt.is_func:
            head += ': ' + rt.rty.text()
        lines = wrap(pad[:-2] + head + ';', pad)
        for l in self.decls(rt):
            lines.append(pad[:-2] + l)
        for sub in rt.nested:
            lines.extend(self.routine_text(sub, ind + 1))
        lines.append(pad[:-2] + 'begin')
        lines.extend(pad[:-2] + l for l in rt.body_lines)
        lines.append(pad[:-2] + 'end;')
        return lines

    # ---- bodies ------------------------------------------------------------
    def body(self, rt, nstat):
        ctx = Ctx(self, rt)
        out = []
        for v in rt.locals:
            out.extend(self.init(ctx, v.name, v.ty))
        if rt.parent is None and self.use_list:
            out.extend(['new(head);', 'head^.val := 0;', 'head^.nxt := nil;'])
        if rt.is_func:
            out.append('%s := %s;' % (rt.name, self.ordexpr(ctx, rt.rty, 1)))
        if rt.depth_param:
            # the one recursive call, guarded by the depth
            out.extend(self.selfcall(ctx))
        back = None
        fwd = None
        if self.chance(0.25):
            fwd = self.r.randint(1, 99)
            rt.labels.append(fwd)
            ctx.fwd = fwd
        split = self.r.randint(0, nstat)
        for i in range(nstat):
            if i == split and fwd is not None:
                out.append('%d: ;' % fwd)
                ctx.fwd = None
            if self.chance(0.08) and back is None and ctx.mult < 50:
                back = self.r.randint(100, 199)
                rt.labels.append(back)
                out.extend(self.backloop(ctx, back))
                continue
            out.extend(self.stat(ctx, 2))
        if fwd is not None and split >= nstat:
            out.append('%d: ;' % fwd)
        if rt.is_func and self.chance(0.7):
            out.append('%s := %s;' % (rt.name, self.ordexpr(ctx, rt.rty, 3)))
        if not rt.pure:
            out.extend(self.dump(ctx, rt))
        if rt.parent is None:
            for v in rt.locals:
                out.extend(self.dumpvar(ctx, v.name, v.ty))
        rt.cost = max(1, ctx.cost) * (rt.depth + 1 if rt.depth_param else 1)
        rt.out = ctx.out * (rt.depth + 1 if rt.depth_param else 1)
        rt.heap = ctx.heap * (rt.depth + 1 if rt.depth_param else 1)
        out = [l for l in out]
        # semicolons: each statement ends with one; drop the last
        if out and out[-1].endswith(';'):
            out[-1] = out[-1][:-1]
        return ['  ' + l for l in out]

    def selfcall(self, ctx):
        rt = ctx.rt
        args = ['%s - 1' % rt.depth_param] + self.args(ctx, rt)
        call = '%s(%s)' % (rt.name, ', '.join(args))
        if rt.is_func:
            t = rt.rty
            if t.kind == 'int':
                e = self.fit('(%s + %s)' % (call, self.ordexpr(ctx, INT, 1)),
                             t.lo - B, t.hi + B, t)
            else:
                e = call
            return ['if %s > 0 then %s := %s;' % (rt.depth_param, rt.name, e)]
        return ['if %s > 0 then %s;' % (rt.depth_param, call)]

    def backloop(self, ctx, label):
        c = ctx.counter()
        n = self.r.randint(1, 4)
        out = ['%s := %d;' % (c, n)]
        ctx.push_mult(n)
        inner = []
        for _ in range(self.r.randint(1, 3)):
            inner.extend(self.stat(ctx, 1))
        ctx.pop_mult()
        out.append('%d: begin' % label)
        out.extend(indent(strip_last(inner)))
        out.append('end;')
        out.append('%s := %s - 1;' % (c, c))
        out.append('if %s > 0 then goto %d;' % (c, label))
        return block(out)

    def dump(self, ctx, rt):
        """Writes the scalar state of a routine at its end."""
        items = ["'%s'" % rt.name]
        for v, _ in rt.params:
            if v.ty.ordinal() or v.ty.kind == 'real':
                items.append(self.show(v.name, v.ty))
        for v in rt.locals:
            if v.ty.ordinal() or v.ty.kind == 'real':
                items.append(self.show(v.name, v.ty))
        ctx.out += 8 * len(items)
        return wrap_call('writeln', items)

    def dumpvar(self, ctx, sel, t):
        """Writes a whole variable, one line."""
        items = self.dumpitems(ctx, sel, t)
        return items + ['writeln;']

    def dumpitems(self, ctx, sel, t):
        if t.ordinal() or t.kind in ('real', 'str'):
            return wrap_call('write', [self.show(sel, t)])
        if t.kind == 'set':
            k = ctx.control(Ty('int', lo=0, hi=127))
            return ['for %s := 0 to 127 do' % k,
                    '  if %s in %s then write(%s:4);' % (k, sel, k)]
        if t.kind == 'ptr':
            c = ctx.counter()
            return ['tmp := head;', '%s := 0;' % c,
                    'while (tmp <> nil) and (%s < 30) do' % c, 'begin',
                    '  write(tmp^.val:5);', '  tmp := tmp^.nxt;',
                    '  %s := %s + 1' % (c, c), 'end;']
        if t.kind == 'rec':
            out = []
            for f, ft in t.fields:
                out.extend(self.dumpitems(ctx, '%s.%s' % (sel, f), ft))
            if t.variants:
                out.append('write(%s.%s:2);' % (sel, t.tag))
                out.append('case %s.%s of' % (sel, t.tag))
                for i, vs in enumerate(t.variants):
                    inner = []
                    for f, ft in vs:
                        inner.extend(self.dumpitems(ctx, '%s.%s' % (sel, f), ft))
                    out.append('  %d: begin' % i)
                    out.extend('    ' + l for l in strip_last(inner))
                    out.append('  end;')
                out[-1] = out[-1][:-1]
                out.append('end;')
            return out
        if t.kind == 'arr':
            ks = [ctx.control(d) for d in t.idx]
            inner = self.dumpitems(ctx, '%s[%s]' % (sel, ', '.join(ks)), t.elem)
            out = []
            pad = ''
            for k, d in zip(ks, t.idx):
                out.append('%sfor %s := %s to %s do' % (pad, k, d.lit(d.lo), d.lit(d.hi)))
                pad += '  '
            out.append(pad + 'begin')
            out.extend(pad + '  ' + l for l in strip_last(inner))
            out.append(pad + 'end;')
            return out
        raise ValueError(t.kind)

    def show(self, e, t):
        if t.kind == 'int':
            return '%s:%d' % (e, self.r.randint(1, 7))
        if t.kind == 'char':
            return '%s:%d' % (e, self.r.randint(1, 3))
        if t.kind == 'real':
            return '%s:%d:2' % (e, self.r.randint(8, 11))
        if t.kind == 'str':
            # a narrower field shows the first characters only
            return '%s:%d' % (e, self.r.randint(1, t.n + 3))
        return 'ord(%s):%d' % (e, self.r.randint(1, 3))

    # ---- initialisation ----------------------------------------------------
    def init(self, ctx, name, t):
        r = self.r
        if t.kind in ('int', 'char', 'bool', 'enum'):
            return ['%s := %s;' % (name, t.lit(r.randint(t.lo, t.hi)))]
        if t.kind == 'real':
            return ['%s := %s;' % (name, realconst(r.randint(-RQ, RQ)))]
        if t.kind == 'str':
            return ["%s := '%s';" % (name, ''.join(r.choice(LETTERS) for _ in range(t.n)))]
        if t.kind == 'set':
            return ['%s := %s;' % (name, self.setcons(ctx, 0))]
        if t.kind == 'ptr':
            return []
        if t.kind == 'head':
            return []
        if t.kind == 'rec':
            out = []
            for f, ft in t.fields:
                out.extend(self.init(ctx, '%s.%s' % (name, f), ft))
            if t.variants:
                out.extend(self.setvariant(ctx, name, t, const=True))
            return out
        if t.kind == 'arr':
            ks = []
            for d in t.idx:
                ks.append(ctx.control(d))
            sel = '%s[%s]' % (name, ', '.join(ks))
            inner = self.init_elem(ctx, sel, t.elem, ks, t.idx)
            out = []
            pad = ''
            for k, d in zip(ks, t.idx):
                out.append('%sfor %s := %s to %s do' % (pad, k, d.lit(d.lo), d.lit(d.hi)))
                pad += '  '
            if len(inner) == 1:
                out.append(pad + inner[0])
            else:
                out.append(pad + 'begin')
                out.extend(pad + '  ' + l for l in strip_last(inner))
                out.append(pad + 'end;')
            return out
        raise ValueError(t.kind)

    def init_elem(self, ctx, sel, t, ks, idx):
        """Element values that depend on the indices."""
        if t.kind == 'int':
            terms = [signed(ordof(k, d), 0) for k, d in zip(ks, idx)]
            e = '(%s)' % ' + '.join('%s * %s' % (INT.lit(self.r.randint(-9, 9)), x)
                                    for x in terms)
            return ['%s := %s;' % (sel, self.fit(e, -LIM, LIM, t, raw=True))]
        if t.kind == 'char':
            terms = ' + '.join(signed(ordof(k, d), 0) for k, d in zip(ks, idx))
            n = t.hi - t.lo + 1
            return ['%s := chr(%d + (%s) mod %d);' % (sel, t.lo, terms, n)]
        if t.kind == 'bool':
            return ['%s := odd(%s);' % (sel, ' + '.join(signed(ordof(k, d), 0)
                                                       for k, d in zip(ks, idx)))]
        return self.init(ctx, sel, t)

    def setvariant(self, ctx, name, t, const=False):
        i = self.r.randrange(len(t.variants))
        out = ['%s.%s := %d;' % (name, t.tag, i)]
        for f, ft in t.variants[i]:
            if const:
                out.extend(self.init(ctx, '%s.%s' % (name, f), ft))
            else:
                out.append('%s.%s := %s;' % (name, f, self.anyexpr(ctx, ft, 2)))
        return out

    # ---- statements ----------------------------------------------------------
    def stat(self, ctx, depth):
        """One statement, as lines each ending with ';'."""
        r = self.r
        if depth <= 0 or ctx.cost > 3000:
            return self.simple(ctx)
        ctx.cost += ctx.mult
        c = r.random()
        if c < 0.30:
            return self.simple(ctx)
        if c < 0.40:
            return self.ifstat(ctx, depth)
        if c < 0.48:
            return self.casestat(ctx, depth)
        if c < 0.58 and ctx.mult < 40:
            return self.forstat(ctx, depth)
        if c < 0.63 and ctx.mult < 40:
            return self.whilestat(ctx, depth)
        if c < 0.67 and ctx.mult < 40:
            return self.repeatstat(ctx, depth)
        if c < 0.74:
            w = self.withstat(ctx, depth)
            if w:
                return w
        if c < 0.86:
            cl = self.callstat(ctx)
            if cl:
                return cl
        if c < 0.90 and ctx.fwd is not None:
            cond = self.boolexpr(ctx, 2)
            if not constant(cond, self.consts):
                return ['if %s then goto %d;' % (cond, ctx.fwd)]
        if c < 0.95 and not ctx.rt.pure:
            return self.writestat(ctx)
        return self.compound(ctx, depth)

    def compound(self, ctx, depth):
        inner = []
        for _ in range(self.r.randint(1, 3)):
            inner.extend(self.stat(ctx, depth - 1))
        return ['begin'] + indent(strip_last(inner)) + ['end;']

    def simple(self, ctx):
        r = self.r
        ctx.cost += ctx.mult
        c = r.random()
        if c < 0.1 and not ctx.rt.pure:
            return self.writestat(ctx)
        if c < 0.2 and self.use_list and not ctx.rt.pure and ctx.heap_ok():
            return self.push(ctx)
        if c < 0.27:
            w = self.structassign(ctx)
            if w:
                return w
        if c < 0.33:
            v = ctx.pick_var(lambda t: t.kind == 'rec' and t.variants, write=True)
            if v:
                return block(self.setvariant(ctx, v[0], v[1]))
        lv = ctx.lvalue()
        if lv is None:
            return self.writestat(ctx) if not ctx.rt.pure else [';']
        sel, t = lv
        return ['%s := %s;' % (sel, self.anyexpr(ctx, t, 3))]

    def push(self, ctx):
        ctx.heap += ctx.mult
        return block(['new(tmp);',
                      'tmp^.val := %s;' % self.ordexpr(ctx, INT, 2),
                      'tmp^.nxt := head;',
                      'head := tmp;'])

    def structassign(self, ctx):
        pair = ctx.pick_pair()
        if pair is None:
            return None
        return ['%s := %s;' % pair]

    def ifstat(self, ctx, depth):
        out = ['if %s then' % self.boolexpr(ctx, 3)]
        out.extend(indent(self.stat(ctx, depth - 1)))
        if self.chance(0.5):
            out[-1] = out[-1][:-1]
            out.append('else')
            out.extend(indent(self.stat(ctx, depth - 1)))
        return out

    def casestat(self, ctx, depth):
        r = self.r
        pool = [INT, CHAR, BOOL] + self.enums + [s for s in self.subs if s.hi - s.lo < 8]
        t = r.choice(pool)
        if t is INT:
            n = r.randint(2, 6)
            lo = r.randint(-3, 3)
            e, elo, ehi = self.intexpr(ctx, 3)
            if elo == ehi:
                return self.simple(ctx)   # one value: fpc may drop the case
            sel = self.fit(e, -LIM, LIM, Ty('int', lo=lo, hi=lo + n - 1), raw=True)
            vals = list(range(lo, lo + n))
            lt = Ty('int', lo=lo, hi=lo + n - 1)
        elif t is CHAR:
            lo = r.randint(97, 118)
            lt = Ty('char', lo=lo, hi=lo + r.randint(1, 4))
            sel = self.ordexpr(ctx, lt, 3)
            vals = list(range(lt.lo, lt.hi + 1))
        else:
            lt = t
            sel = self.ordexpr(ctx, t, 3)
            vals = list(range(t.lo, t.hi + 1))
        r.shuffle(vals)
        arms = []
        while vals:
            k = r.randint(1, min(3, len(vals)))
            arms.append(vals[:k])
            vals = vals[k:]
        if constant(sel, self.consts):
            # fpc drops a case on a constant and loses the labels in it
            return self.simple(ctx)
        out = ['case %s of' % sel]
        for arm in arms:
            body = self.stat(ctx, depth - 1)
            out.append('  %s:' % ', '.join(str(v) if lt.kind == 'int' else lt.lit(v)
                                           for v in arm))
            out.extend(indent(indent(body)))
        out[-1] = out[-1][:-1]
        out.append('end;')
        return out

    def forstat(self, ctx, depth):
        r = self.r
        c = r.random()
        if c < 0.6:
            t = INT
            a = self.fit(self.intexpr(ctx, 2)[0], -LIM, LIM, Ty('int', lo=-3, hi=4), raw=True)
            b = self.fit(self.intexpr(ctx, 2)[0], -LIM, LIM, Ty('int', lo=-2, hi=6), raw=True)
            n = 10
        elif c < 0.8:
            t = CHAR
            a = self.ordexpr(ctx, Ty('char', lo=97, hi=101), 2)
            b = self.ordexpr(ctx, Ty('char', lo=98, hi=104), 2)
            n = 8
        else:
            t = r.choice(self.enums)
            a = self.ordexpr(ctx, t, 2)
            b = self.ordexpr(ctx, t, 2)
            n = len(t.consts)
        k = ctx.control(t)
        down = self.chance(0.35)
        if down:
            a, b = b, a
        ctx.push_mult(n)
        ctx.readonly.append((k, t))
        body = self.stat(ctx, depth - 1)
        ctx.readonly.pop()
        ctx.pop_mult()
        return ['for %s := %s %s %s do' % (k, a, 'downto' if down else 'to', b)] + \
            indent(body)

    def counted(self, ctx, depth, least, test, joiner):
        """A loop's counter, count, body and condition."""
        c = ctx.counter()
        n = self.r.randint(least, 5)
        ctx.push_mult(n)
        body = self.stat(ctx, depth - 1)
        ctx.pop_mult()
        cond = '%s %s' % (c, test)
        if self.chance(0.4):
            cond = '(%s) %s (%s)' % (cond, joiner, self.boolexpr(ctx, 2))
        return c, n, body, cond

    def whilestat(self, ctx, depth):
        c, n, body, cond = self.counted(ctx, depth, 0, '> 0', 'and')
        return block(['%s := %d;' % (c, n), 'while %s do' % cond, 'begin'] +
                     indent(body) + ['  %s := %s - 1' % (c, c), 'end;'])

    def repeatstat(self, ctx, depth):
        c, n, body, cond = self.counted(ctx, depth, 1, '<= 0', 'or')
        return block(['%s := %d;' % (c, n), 'repeat'] + indent(body) +
                     ['  %s := %s - 1' % (c, c), 'until %s;' % cond])

    def withstat(self, ctx, depth):
        recs = []
        for _ in range(self.r.randint(1, 2)):
            v = ctx.pick_var(lambda t: t.kind == 'rec' and t is not self.node, write=None)
            if v is None:
                break
            if any(v[1] is t for _, t in recs) or v[1] in ctx.with_types:
                break   # one record of each type: field names stay unambiguous
            recs.append(v)
        if self.use_list and self.chance(0.2) and self.node not in ctx.with_types \
                and not any(t is self.node for _, t in recs):
            recs.append(('head^', self.node))
        if not recs:
            return None
        saved = list(ctx.with_fields)
        saved_types = list(ctx.with_types)
        for sel, t in recs:
            ctx.with_types.append(t)
            w = ctx.writable_sel(sel)
            for f, ft in t.fields:
                ctx.with_fields.append(Var(f, ft, writable=w and f != 'nxt'))
        body = self.stat(ctx, depth - 1)
        ctx.with_fields = saved
        ctx.with_types = saved_types
        return ['with %s do' % ', '.join(s for s, _ in recs)] + indent(body)

    def callstat(self, ctx):
        cands = [p for p in ctx.callable() if not p.is_func]
        if ctx.rt.pure:
            cands = [p for p in cands if p.pure]
        cands = [p for p in cands if ctx.affordable(p)]
        if not cands:
            return None
        p = self.r.choice(cands)
        try:
            args = self.args(ctx, p)
        except NoArgs:
            return None
        ctx.charge(p)
        if p.depth_param:
            args.insert(0, str(self.r.randint(0, p.depth)))
        if not args:
            return [p.name + ';']
        return wrap_call(p.name, args)

    def args(self, ctx, p):
        out = []
        for v, by_var in p.params:
            if by_var:
                a = ctx.pick_var(lambda t: t is v.ty or (t.ordinal() and v.ty.ordinal()
                                                          and t.text() == v.ty.text()
                                                          and t.same(v.ty)),
                                 write=not p.pure, packed=False)
                if a is None:
                    # no variable fits: the callee cannot be called
                    raise NoArgs()
                out.append(a[0])
            else:
                out.append(self.anyexpr(ctx, v.ty, 2))
        return out

    def writestat(self, ctx):
        items = []
        for _ in range(self.r.randint(1, 4)):
            t = self.scalar_type()
            if self.chance(0.15) and self.strs:
                s = ctx.pick_var(lambda x: x.kind == 'str', write=None)
                if s:
                    items.append(self.show(s[0], s[1]))
                    continue
            if self.chance(0.1):
                lit = "'%s'" % ''.join(self.r.choice(LETTERS + ' ') for _ in range(3))
                if self.chance(0.5):
                    lit += ':%d' % self.r.randint(3, 7)
                items.append(lit)
                continue
            items.append(self.show(self.anyexpr(ctx, t, 2), t))
        ctx.out += 10 * len(items) * ctx.mult
        if ctx.out > self.out_budget:
            ctx.out -= 10 * len(items) * ctx.mult
            return [';']
        return wrap_call('writeln' if self.chance(0.6) else 'write', items)

    # ---- expressions -------------------------------------------------------
    def anyexpr(self, ctx, t, depth):
        if t.kind == 'real':
            return self.realexpr(ctx, depth, -RQ, RQ)[0]
        if t.kind == 'set':
            return self.setexpr(ctx, depth)
        if t.kind in ('arr', 'rec', 'str'):
            v = ctx.pick_var(lambda x: x is t, write=None)
            if v is not None:
                return v[0]
            if t.kind == 'str':
                return "'%s'" % ''.join(self.r.choice(LETTERS) for _ in range(t.n))
            raise NoArgs()
        return self.ordexpr(ctx, t, depth)

    def ordexpr(self, ctx, t, depth):
        """An expression of t's host type whose value lies in t.lo..t.hi."""
        r = self.r
        if t.kind == 'int':
            e, lo, hi = self.intexpr(ctx, depth)
            return self.fit(e, lo, hi, t)
        if t.kind == 'bool':
            return self.boolexpr(ctx, depth)
        leaf = ctx.read_leaf(lambda x: x.same(t) and t.lo <= x.lo and x.hi <= t.hi, depth)
        if leaf and self.chance(0.6):
            return leaf
        if t.kind == 'char':
            if self.chance(0.5) or depth <= 0:
                return t.lit(r.randint(t.lo, t.hi))
            e, lo, hi = self.intexpr(ctx, depth - 1)
            n = t.hi - t.lo + 1
            if n == 1:
                return t.lit(t.lo)
            if lo >= 0 and hi < n:
                return 'chr(%d + %s)' % (t.lo, e)
            return 'chr(%d + (%s) mod %d)' % (t.lo, e, n)
        if t.kind == 'enum':
            if depth > 0 and self.chance(0.3):
                # succ or pred of a constant that has one
                if t.hi > 0:
                    v = r.randint(0, t.hi - 1)
                    if self.chance(0.5):
                        return 'succ(%s)' % t.consts[v]
                    return 'pred(%s)' % t.consts[v + 1]
            return t.lit(r.randint(t.lo, t.hi))
        raise ValueError(t.kind)

    def fit(self, e, lo, hi, t, raw=False):
        """e, or e wrapped into t.lo..t.hi when its interval leaves the range."""
        if not raw and t.lo <= lo and hi <= t.hi:
            return e
        n = t.hi - t.lo + 1
        if n == 1:
            return t.lit(t.lo)
        if t.lo == 0:
            return '(%s) mod %d' % (e, n)
        if t.lo > 0:
            return '(%d + (%s) mod %d)' % (t.lo, e, n)
        return '((%s) mod %d - %d)' % (e, n, -t.lo)

    def intexpr(self, ctx, depth):
        """(text, lo, hi) of an integer expression."""
        r = self.r
        if depth <= 0 or self.chance(0.3):
            return self.intleaf(ctx, depth)
        c = r.random()
        a = self.intexpr(ctx, depth - 1)
        if c < 0.25:
            b = self.intexpr(ctx, depth - 1)
            return self.checked('(%s + %s)' % (a[0], b[0]), a[1] + b[1], a[2] + b[2], a)
        if c < 0.45:
            b = self.intexpr(ctx, depth - 1)
            return self.checked('(%s - %s)' % (a[0], b[0]), a[1] - b[2], a[2] - b[1], a)
        if c < 0.58:
            b = self.intexpr(ctx, depth - 1)
            ps = [a[1] * b[1], a[1] * b[2], a[2] * b[1], a[2] * b[2]]
            if (a[1], a[2]) == (0, 0) or (b[1], b[2]) == (0, 0):
                return a    # fpc folds a product with 0 and may lose labels
            return self.checked('(%s * %s)' % (a[0], b[0]), min(ps), max(ps), a)
        if c < 0.68:
            d = self.divisor(ctx, depth - 1, allow_neg=True)
            qs = [tdiv(x, y) for x in (a[1], a[2]) for y in (d[1], d[2])]
            if a[1] < 0 < a[2]:
                qs.append(0)
            return ('(%s div %s)' % (a[0], d[0]), min(qs), max(qs))
        if c < 0.78:
            d = self.divisor(ctx, depth - 1, allow_neg=False)
            if a[1] >= 0 and a[2] < d[1]:
                return ('(%s mod %s)' % (a[0], d[0]), a[1], a[2])
            return ('(%s mod %s)' % (a[0], d[0]), 0, d[2] - 1)
        if c < 0.83:
            return ('(-%s)' % a[0], -a[2], -a[1])
        if c < 0.88:
            lo = 0 if a[1] <= 0 <= a[2] else min(abs(a[1]), abs(a[2]))
            # fpc cannot choose its abs for some sums of subranges; a
            # negation gives the argument a plain integer type
            return ('abs(-%s)' % a[0], lo, max(abs(a[1]), abs(a[2])))
        if c < 0.92:
            m = max(abs(a[1]), abs(a[2]))
            if m <= 181:
                lo = 0 if a[1] <= 0 <= a[2] else min(abs(a[1]), abs(a[2])) ** 2
                return ('sqr(%s)' % a[0], lo, m * m)
            return a
        if c < 0.96:
            if self.chance(0.5):
                return self.checked('succ(%s)' % a[0], a[1] + 1, a[2] + 1, a)
            if a[0].startswith('(1 - '):
                # pred(1 - k) stops fpc with an internal error
                return self.checked('(%s - 1)' % a[0], a[1] - 1, a[2] - 1, a)
            return self.checked('pred(%s)' % a[0], a[1] - 1, a[2] - 1, a)
        f = self.funcall(ctx, depth, lambda t: t.kind == 'int')
        return (signed(f[0], f[1]), f[1], f[2]) if f else a

    def checked(self, e, lo, hi, fallback):
        if -LIM <= lo and hi <= LIM:
            return (e, lo, hi)
        return fallback

    def divisor(self, ctx, depth, allow_neg):
        r = self.r
        if depth <= 0 or self.chance(0.5):
            v = r.randint(1 if allow_neg else 2, 13)
            if allow_neg and self.chance(0.3):
                return ('(%d)' % -v, -v, -v)
            return (str(v), v, v)
        e, lo, hi = self.intexpr(ctx, depth)
        n = r.randint(2, 9)
        if lo >= 2 and hi <= 60:
            return (e, lo, hi)
        return ('((%s) mod %d + 2)' % (e, n), 2, n + 1)

    def intleaf(self, ctx, depth):
        r = self.r
        c = r.random()
        if c < 0.25:
            v = r.randint(-60, 60) if self.chance(0.8) else r.randint(-B, B)
            return (str(v) if v >= 0 else '(%d)' % v, v, v)
        if c < 0.75:
            leaf = ctx.read_leaf_ty(lambda t: t.kind == 'int', depth)
            if leaf:
                lt = leaf[1]
                return (signed(leaf[0], 0 if (lt.lo, lt.hi) != (-B, B) else -1), lt.lo, lt.hi)
        if c < 0.82:
            ch = self.ordexpr(ctx, CHAR, depth - 1)
            return (signed('ord(%s)' % ch, 0), 97, 122)
        if c < 0.86 and self.enums:
            t = r.choice(self.enums)
            return (signed('ord(%s)' % self.ordexpr(ctx, t, depth - 1), 0), t.lo, t.hi)
        if c < 0.9 and depth > 0:
            return (signed('ord(%s)' % self.boolexpr(ctx, depth - 1), 0), 0, 1)
        if c < 0.94 and self.use_real and depth > 0:
            e, lo, hi = self.realexpr(ctx, depth - 1, -RQ, RQ)
            return ('trunc(%s)' % e, tdiv(lo, 4), tdiv(hi, 4))
        if c < 0.97 and depth > 0:
            f = self.funcall(ctx, depth, lambda t: t.kind == 'int')
            if f:
                return (signed(f[0], f[1]), f[1], f[2])
        v = r.randint(0, 20)
        return (str(v), v, v)

    def funcall(self, ctx, depth, want):
        """A call of a visible pure function whose result type passes want."""
        cands = [p for p in ctx.callable() if p.is_func and want(p.rty)
                 and ctx.affordable(p)]
        if not cands or depth <= 0:
            return None
        p = self.r.choice(cands)
        try:
            args = self.args(ctx, p)
        except NoArgs:
            return None
        ctx.charge(p)
        if p.depth_param:
            args.insert(0, str(self.r.randint(0, p.depth)))
        e = p.name + ('(%s)' % ', '.join(args) if args else '')
        return (e, p.rty.lo, p.rty.hi)

    def boolexpr(self, ctx, depth):
        r = self.r
        if depth <= 0:
            leaf = ctx.read_leaf(lambda t: t.kind == 'bool', 0)
            return leaf or r.choice(['true', 'false'])
        c = r.random()
        if c < 0.3:
            a = self.intexpr(ctx, depth - 1)
            b = self.intexpr(ctx, depth - 1)
            op = r.choice(['<', '<=', '=', '<>', '>', '>='])
            if a[2] < b[1] or b[2] < a[1]:
                # decided by the operands' ranges: fpc folds it, and loses
                # the labels of a CASE or GOTO that depends on it
                return 'odd(%s)' % a[0] if a[1] < a[2] else 'odd(%s)' % b[0]
            return '(%s %s %s)' % (a[0], op, b[0])
        if c < 0.4:
            t = r.choice([CHAR] + self.enums)
            return '(%s %s %s)' % (self.ordexpr(ctx, t, depth - 1),
                                   r.choice(['<', '<=', '=', '<>', '>', '>=']),
                                   self.ordexpr(ctx, t, depth - 1))
        if c < 0.5:
            return '(%s %s %s)' % (self.boolexpr(ctx, depth - 1), r.choice(['and', 'or']),
                                   self.boolexpr(ctx, depth - 1))
        if c < 0.55:
            return '(not %s)' % self.boolexpr(ctx, depth - 1)
        if c < 0.62:
            e, lo, hi = self.intexpr(ctx, depth - 1)
            if not (0 <= lo and hi <= 127):
                e = '(%s) mod 128' % e
            return '(%s in %s)' % (e, self.setexpr(ctx, depth - 1))
        if c < 0.67:
            return 'odd(%s)' % self.intexpr(ctx, depth - 1)[0]
        if c < 0.72:
            return '(%s %s %s)' % (self.setexpr(ctx, depth - 1),
                                   r.choice(['=', '<>', '<=', '>=']),
                                   self.setexpr(ctx, depth - 1))
        if c < 0.76 and self.use_real:
            return '(%s %s %s)' % (self.realexpr(ctx, depth - 1, -RQ, RQ)[0],
                                   r.choice(['<', '<=', '=', '<>', '>', '>=']),
                                   self.realexpr(ctx, depth - 1, -RQ, RQ)[0])
        if c < 0.8 and self.strs:
            s = ctx.pick_var(lambda t: t.kind == 'str', write=None)
            if s:
                o = ctx.pick_var(lambda t: t is s[1], write=None)
                other = o[0] if o and self.chance(0.6) else \
                    "'%s'" % ''.join(r.choice(LETTERS) for _ in range(s[1].n))
                if s[1].n == 1:
                    other = o[0] if o else s[0]
                return '(%s %s %s)' % (s[0], r.choice(['<', '<=', '=', '<>', '>', '>=']),
                                       other)
        if c < 0.84 and self.use_list:
            return '(head^.nxt %s nil)' % r.choice(['=', '<>'])
        if c < 0.88:
            f = self.funcall(ctx, depth, lambda t: t.kind == 'bool')
            if f:
                return f[0]
        leaf = ctx.read_leaf(lambda t: t.kind == 'bool', depth)
        return leaf or r.choice(['true', 'false'])

    def setexpr(self, ctx, depth):
        r = self.r
        c = r.random()
        if depth > 0 and c < 0.3:
            return '(%s %s %s)' % (self.setexpr(ctx, depth - 1), r.choice(['+', '-', '*']),
                                   self.setexpr(ctx, depth - 1))
        if c < 0.6:
            v = ctx.read_leaf(lambda t: t.kind == 'set', depth)
            if v:
                return v
        return self.setcons(ctx, depth)

    def setcons(self, ctx, depth):
        r = self.r
        items = []
        taken = set()
        for _ in range(r.randint(0, 4)):
            if depth > 0 and self.chance(0.4):
                e, lo, hi = self.intexpr(ctx, depth - 1)
                if lo == hi or constant(e, self.consts):
                    continue    # fpc folds it: it might repeat a constant
                if not (0 <= lo and hi <= 127):
                    e = '(%s) mod 128' % e
                    lo, hi = 0, 127
                # fpc may also fold what it can prove of a subrange, so a
                # computed member may not share a value with any other
                if taken & set(range(lo, hi + 1)):
                    continue
                taken |= set(range(lo, hi + 1))
                items.append(e)
            elif self.chance(0.3):
                a = r.randint(0, 127)
                b = r.randint(a, min(127, a + 20))
                if taken & set(range(a, b + 1)):
                    continue
                taken |= set(range(a, b + 1))
                items.append('%d..%d' % (a, b))
            else:
                a = r.randint(0, 127)
                if a in taken:
                    continue
                taken.add(a)
                items.append(str(a))
        # fpc refuses a constant range after a computed member
        items.sort(key=lambda x: not re.fullmatch(r'\d+\.\.\d+', x))
        return '[%s]' % ', '.join(items)

    def realexpr(self, ctx, depth, lo, hi):
        """(text, klo, khi): a real whose value is k/4 with klo <= k <= khi."""
        r = self.r
        if depth > 0:
            c = r.random()
            if c < 0.25:
                a = self.realexpr(ctx, depth - 1, lo, hi)
                b = self.realexpr(ctx, depth - 1, lo, hi)
                op = r.choice(['+', '-'])
                if op == '+':
                    klo, khi = a[1] + b[1], a[2] + b[2]
                else:
                    klo, khi = a[1] - b[2], a[2] - b[1]
                if lo <= klo and khi <= hi:
                    return ('(%s %s %s)' % (a[0], op, b[0]), klo, khi)
            elif c < 0.35:
                a = self.realexpr(ctx, depth - 1, lo, hi)
                klo = 0 if a[1] <= 0 <= a[2] else min(abs(a[1]), abs(a[2]))
                khi = max(abs(a[1]), abs(a[2]))
                if khi <= hi:
                    return ('abs(%s)' % a[0], klo, khi)
            elif c < 0.5:
                e, elo, ehi = self.intexpr(ctx, depth - 1)
                if lo <= elo and ehi <= hi:
                    return ('(%s / 4)' % e, elo, ehi)
            elif c < 0.6:
                a = self.realexpr(ctx, depth - 1, lo // 2, hi // 2)
                return ('(%s * 2)' % a[0], 2 * a[1], 2 * a[2])
        if self.chance(0.6):
            v = ctx.read_leaf(lambda t: t.kind == 'real', depth)
            if v and lo <= -RQ and RQ <= hi:
                return (v, -RQ, RQ)
        k = r.randint(max(lo, -RQ), min(hi, RQ))
        return (realconst(k), k, k)


class NoArgs(Exception):
    pass


class Ctx:
    """What a body being generated can see and may change, and its costs."""

    def __init__(self, g, rt):
        self.g, self.rt = g, rt
        self.mult = 1
        self.mults = []
        self.cost = 0
        self.out = 0
        self.heap = 0
        self.fwd = None
        self.readonly = []      # active for-loop controls
        self.with_fields = []
        self.with_types = []

    def push_mult(self, n):
        self.mults.append(self.mult)
        self.mult *= max(1, n)

    def pop_mult(self):
        self.mult = self.mults.pop()

    def heap_ok(self):
        return self.heap + self.mult <= 300

    def control(self, t):
        name = self.g.fresh('i')
        self.rt.scratch.append((name, t.text() if t.kind != 'enum' else t.name))
        return name

    def counter(self):
        name = self.g.fresh('c')
        self.rt.scratch.append((name, 'integer'))
        return name

    # the variables in sight: (Var, owner routine)
    def vars(self):
        out = []
        for v in self.with_fields:
            out.append((v, self.rt, True))
        rt = self.rt
        own = True
        seen = set()
        while rt is not None:
            for v in [v for v, _ in rt.params] + rt.locals:
                if v.name not in seen:    # an inner name hides an outer one
                    seen.add(v.name)
                    out.append((v, rt, own))
            rt = rt.parent
            own = False
        return out

    def may_write(self, v, own):
        if not v.writable:
            return False
        if self.rt.pure and not own:
            return False
        return True

    def writable_sel(self, sel):
        if sel.startswith('head'):
            return not self.rt.pure
        name = sel.split('[')[0].split('.')[0]
        for v, _, own in self.vars():
            if v.name == name:
                return self.may_write(v, own)
        return False

    def callable(self):
        rt = self.rt
        cands = list(rt.visible_routines) + list(rt.nested)
        if rt.pure:
            cands = [p for p in cands if p.pure]
        return cands

    def affordable(self, p):
        return (self.cost + p.cost * self.mult <= 4000 and
                self.heap + p.heap * self.mult <= 300 and
                self.out + p.out * self.mult <= self.g.out_budget)

    def charge(self, p):
        self.cost += p.cost * self.mult
        self.heap += p.heap * self.mult
        self.out += p.out * self.mult

    def expand(self, name, t, depth, want, packed):
        """Random selector below name with a type passing want, or None."""
        g = self.g
        opts = []
        self.packed = packed
        self.collect(name, t, want, opts, depth, 0)
        if not opts:
            return None
        return g.r.choice(opts)

    def collect(self, sel, t, want, opts, depth, level):
        if want(t):
            opts.append((sel, t))
        if level > 3:
            return
        g = self.g
        if t.kind == 'arr' and depth > 0:
            if not self.can_reach(t.elem, want, level + 1):
                return
            idx = ', '.join(g.ordexpr(self, d, depth - 1) if g.chance(0.5)
                            else d.lit(g.r.randint(d.lo, d.hi)) for d in t.idx)
            self.collect('%s[%s]' % (sel, idx), t.elem, want, opts, depth, level + 1)
        elif t.kind == 'rec':
            for f, ft in t.fields:
                if ft.kind != 'ptr' and self.can_reach(ft, want, level + 1):
                    self.collect('%s.%s' % (sel, f), ft, want, opts, depth, level + 1)
        elif t.kind == 'str' and depth > 0 and want(CHAR) and self.packed:
            opts.append(('%s[%s]' % (sel, g.ordexpr(self, Ty('int', lo=1, hi=t.n), depth - 1)),
                         CHAR))

    def can_reach(self, t, want, level):
        if want(t):
            return True
        if level > 4:
            return False
        if t.kind == 'arr':
            return self.can_reach(t.elem, want, level + 1)
        if t.kind == 'rec':
            return any(ft.kind != 'ptr' and self.can_reach(ft, want, level + 1)
                       for _, ft in t.fields)
        if t.kind == 'str':
            return want(CHAR)
        return False

    def pick_var(self, want, write, packed=True, depth=1):
        """A selector (text, type) of a visible variable, or None.
        write: True for a target, None for reading."""
        g = self.g
        cands = []
        for v, owner, own in self.vars():
            if write and not self.may_write(v, own):
                continue
            if v.kind == 'head':
                if self.can_reach(g.node, want, 0) and (not write or not self.rt.pure):
                    cands.append(('head^', g.node))
                continue
            if self.can_reach(v.ty, want, 0):
                cands.append((v.name, v.ty))
        if not cands:
            return None
        name, t = g.r.choice(cands)
        return self.expand(name, t, depth, want, packed)

    def read_leaf_ty(self, want, depth):
        return self.pick_var(lambda t: t.ordinal() and want(t) or
                             (t.kind == 'real' and want(t)), write=None,
                             depth=max(0, depth - 1))

    def read_leaf(self, want, depth):
        v = self.read_leaf_ty(want, depth)
        if v is None:
            for k, t in self.readonly:
                if want(t):
                    return k
            return None
        if self.readonly and self.g.chance(0.3):
            for k, t in self.readonly:
                if want(t):
                    return k
        return v[0]

    def lvalue(self):
        g = self.g
        v = self.pick_var(lambda t: t.ordinal() or t.kind in ('real', 'set'), write=True,
                          depth=2)
        return v

    def pick_pair(self):
        v = self.pick_var(lambda t: t.kind in ('arr', 'rec', 'str'), write=True)
        if v is None:
            return None
        src = self.pick_var(lambda t: t is v[1], write=None)
        if src is None:
            return None
        return (v[0], src[0])


BUILTIN = {'mod', 'div', 'ord', 'chr', 'abs', 'sqr', 'succ', 'pred', 'odd', 'trunc',
           'and', 'or', 'not', 'in', 'true', 'false'}


def constant(e, names):
    """Whether an expression names no variable or function."""
    e = re.sub(r"'[^']*'", '', e)
    return all(w in names for w in re.findall(r'[a-z][a-z0-9]*', e))


def signed(e, lo):
    """fpc computes with subranges in their own small hosts, unsigned for
    chars, booleans and non-negative subranges such as 100..107: x * 236 mod
    2001 - 1000 comes out without its sign, and 3..7 plus -11..-10 is taken
    modulo 65536.  An added 0 makes the operand a plain integer."""
    return '(%s + 0)' % e if lo >= 0 else e


def tdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def realconst(k):
    s = '%.2f' % (k / 4)
    return s if k >= 0 else '(%s)' % s


def ordof(k, d):
    return k if d.kind == 'int' else 'ord(%s)' % k


def block(lines):
    """Statements as one compound statement."""
    if len(lines) == 1:
        return lines
    return ['begin'] + indent(strip_last(lines)) + ['end;']


def indent(lines):
    return ['  ' + l for l in lines]


def strip_last(lines):
    if lines and lines[-1].endswith(';'):
        return lines[:-1] + [lines[-1][:-1]]
    return lines


def wrap(line, pad=None):
    """Breaks a line before the compiler's right margin, at a blank outside
    string literals."""
    if pad is None:
        pad = ' ' * (len(line) - len(line.lstrip()) + 4)
    out = []
    while len(line) > 76:
        cut = -1
        quoted = False
        for i, ch in enumerate(line[:76]):
            if ch == "'":
                quoted = not quoted
            elif ch == ' ' and not quoted and i > len(pad):
                cut = i
        if cut < 0:
            break
        out.append(line[:cut])
        line = pad + line[cut + 1:]
    out.append(line)
    return out


def wrap_call(name, items):
    out = []
    line = name + '('
    for i, it in enumerate(items):
        piece = it + (', ' if i + 1 < len(items) else ');')
        if len(line) + len(piece) > 70 and line.strip() not in (name + '(',):
            out.append(line.rstrip())
            line = '    '
        line += piece
    out.append(line)
    return out


def generate(seed, size=2):
    g = Gen(seed, size)
    for _ in range(20):
        try:
            return g.program()
        except NoArgs:
            g = Gen(seed * 7919 + _ + 1, size)
            g.seed = seed
    raise RuntimeError('no program for seed %d' % seed)


if __name__ == '__main__':
    seed = int(sys.argv[1])
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    sys.stdout.write(generate(seed, size))
