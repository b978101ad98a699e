#!/usr/bin/python3
# Walks the running program as a screen reader meets it, over the accessibility bus (AT-SPI):
# every item of the navigation bar and every tab of each page, and counts what such a user
# would miss. Every count should be 0; the lines below each count say where.
#
#   xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- \
#       /usr/bin/python3 tests/a11y/walk.py build/test/app/numora
#
# Needs Debian's python3-pyatspi, at-spi2-core, dbus, xvfb and xdotool. Not part of ctest: it
# drives a real window with the mouse and takes a minute or two.
import os, subprocess, sys, tempfile, time

APP = 'Numora Pro'
A11Y_ENV = dict(QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', QT_ACCESSIBILITY='1')
LIST_APPS = ("import pyatspi; d=pyatspi.Registry.getDesktop(0); "
             "print('\\n'.join(d.getChildAtIndex(i).name or '' for i in range(d.childCount)))")
SETUP_PAGES = ('User Interface', 'ToolTips (Hints)', 'Printing', 'Updates')
# Check boxes of the widget set, which Qt would otherwise present as push buttons.
CHECK_BOX_CAPTIONS = {
    'Round each period to the cent', 'Enable Colour Changing when Edit receives Focus?',
    'Enable Hot Tracking in Edits?', 'Normal Precedence for Operators?',
    'Prefix Operation for Functions?', 'Show Tool Tips (Hints)',
    'Use the Internet to check for Newer Version each Week?',
    'Use Browser Settings (Default Behaviour)', 'Use Proxy', 'Word Wrap?'}
# A control a user reaches; these need a description (hint) on the Setup pages.
CONTROL_ROLES = {'push button', 'toggle button', 'check box', 'radio button', 'combo box',
                 'text', 'spin button', 'password text', 'table', 'slider', 'filler'}

pyatspi = None
GLib = None


def sh(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def start_bus():
    os.environ.update(A11Y_ENV)
    subprocess.Popen(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately', '--a11y=1'],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(50):
        if sh(['dbus-send', '--session', '--dest=org.a11y.Bus', '--print-reply', '/org/a11y/bus',
               'org.a11y.Bus.GetAddress']).returncode == 0:
            break
        time.sleep(0.1)
    for _ in range(50):  # the first question activates the registry
        if sh([sys.executable, '-c', LIST_APPS]).returncode == 0:
            break
        time.sleep(0.1)
    time.sleep(0.5)


def start_program(exe):
    """The program in a throw-away home; its root on the bus. The library reads the list of
    applications once, so registration is checked from a fresh process first."""
    global pyatspi
    home = tempfile.mkdtemp()
    os.makedirs(home + '/.config')
    os.makedirs(home + '/run', mode=0o700)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + '/.config',
               XDG_RUNTIME_DIR=home + '/run', LC_ALL='en_GB.UTF-8', LANG='en_GB.UTF-8',
               # No network: a check fails at once with its reason.
               NUMORA_UPDATE_URL='https://127.0.0.1:1/orvcalc/numoraprover.txt', **A11Y_ENV)
    for _ in range(6):
        proc = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        for _ in range(60):
            if APP in sh([sys.executable, '-c', LIST_APPS]).stdout.splitlines():
                break
            time.sleep(0.5)
        else:
            stop(proc)
            continue
        if pyatspi is None:
            global GLib
            import pyatspi as p
            from gi.repository import GLib as g
            pyatspi, GLib = p, g
        desk = pyatspi.Registry.getDesktop(0)
        for i in range(desk.childCount):
            a = desk.getChildAtIndex(i)
            if a is not None and a.name == APP:
                time.sleep(1)
                return proc, a
        stop(proc)
    raise RuntimeError('the program never registered on the accessibility bus')


def stop(proc):
    try:
        os.killpg(proc.pid, 9)
    except OSError:
        pass
    proc.wait()


def walk(acc, depth=0):
    """Showing objects below acc; the rows of lists and tables are left to their owner."""
    if acc is None or depth > 40:
        return
    try:
        if not acc.getState().contains(pyatspi.STATE_SHOWING):
            return
        role = acc.getRoleName()
    except Exception:
        return
    yield acc
    if role in ('table', 'list', 'tree table', 'tree'):
        return
    for i in range(acc.childCount):
        try:
            yield from walk(acc.getChildAtIndex(i), depth + 1)
        except Exception:
            pass


def find(root, name, role):
    for a in walk(root):
        try:
            if a.name == name and a.getRoleName() == role:
                return a
        except Exception:
            pass
    return None


def click(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    sh(['xdotool', 'mousemove', str(e.x + e.width // 2), str(e.y + e.height // 2), 'click', '1'])
    time.sleep(0.8)


def state(acc, s):
    return acc.getState().contains(s)


def nav_items(app):
    """(panel, item) for every item of the navigation bar."""
    items = []
    for lst in all_objects(app):
        try:
            if lst.getRoleName() == 'list' and lst.parent is not None and \
                    lst.name in ('Calculations', 'Other Calculations', 'Business', 'Setup',
                                 'Info'):
                for i in range(lst.childCount):
                    items.append((lst.name, lst.getChildAtIndex(i).name))
        except Exception:
            pass
    return items


def all_objects(acc, depth=0):
    if acc is None or depth > 12:
        return
    yield acc
    for i in range(acc.childCount):
        try:
            yield from all_objects(acc.getChildAtIndex(i), depth + 1)
        except Exception:
            pass


def open_item(app, panel, item):
    click(find(app, panel, 'push button'))
    target = None
    for a in all_objects(app):
        try:
            if a.name == item and a.getRoleName() == 'list item' and a.parent.name == panel:
                target = a
                break
        except Exception:
            pass
    click(target)
    time.sleep(0.5)


def label(acc):
    try:
        return '%s %r' % (acc.getRoleName(), acc.name)
    except Exception:
        return '?'


def where_of(acc):
    parts = []
    a = acc
    while a is not None and len(parts) < 4:
        try:
            if a.name:
                parts.append(a.name.strip())
            a = a.parent
        except Exception:
            break
    return ' < '.join(parts[1:3])


def combo_value(combo):
    for i in range(combo.childCount):
        lst = combo.getChildAtIndex(i)
        try:
            sel = lst.querySelection()
            if sel.nSelectedChildren > 0:
                return sel.getSelectedChild(0).name
        except Exception:
            pass
        try:
            for j in range(lst.childCount):
                c = lst.getChildAtIndex(j)
                if state(c, pyatspi.STATE_SELECTED):
                    return c.name
        except Exception:
            pass
    return None


def labelled_by(acc):
    """The name of the label that captions acc, if one does."""
    try:
        for r in acc.getRelationSet():
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY and r.getNTargets() > 0:
                return (r.getTarget(0).name or '').strip()
    except Exception:
        pass
    return None


def toggle(acc):
    act = acc.queryAction()
    names = [act.getName(i).lower() for i in range(act.nActions)]
    for want in ('toggle', 'press', 'click'):
        if want in names:
            act.doAction(names.index(want))
            time.sleep(0.4)
            return True
    return False


class Walk:
    def __init__(self, app):
        self.app = app
        self.faults = {k: {} for k in (
            'unnamed focusable controls', 'check boxes not check boxes or without state',
            'combo boxes named by their value', 'hidden tabs announced',
            'Setup controls without description', 'labels that read other than they show',
            'messages not announced')}
        self.toggled = set()

    def fault(self, kind, key, text):
        self.faults[kind].setdefault(key, text)

    def survey(self, item, place, setup_page=None):
        for a in walk(self.app):
            try:
                role = a.getRoleName()
                name = a.name or ''
                key = (item, role, name, where_of(a))
                focusable = state(a, pyatspi.STATE_FOCUSABLE)
                if focusable and not name.strip() and role not in ('list item', 'table cell'):
                    self.fault('unnamed focusable controls', key,
                               '%s on %s (in %s)' % (role, place, where_of(a)))
                if role == 'push button' and name in CHECK_BOX_CAPTIONS:
                    self.fault('check boxes not check boxes or without state', key,
                               '%s on %s' % (label(a), place))
                elif role == 'check box' and key not in self.toggled and \
                        state(a, pyatspi.STATE_ENABLED):
                    self.toggled.add(key)
                    before = state(a, pyatspi.STATE_CHECKED)
                    if not toggle(a) or state(a, pyatspi.STATE_CHECKED) == before:
                        self.fault('check boxes not check boxes or without state', key,
                                   '%s on %s: state does not follow a toggle' % (label(a), place))
                    else:
                        toggle(a)
                if role == 'combo box':
                    value = combo_value(a)
                    caption = labelled_by(a)
                    if not name.strip() or name == value or (caption and name != caption):
                        self.fault('combo boxes named by their value', key,
                                   '%s on %s (value %r, caption %r)' % (label(a), place, value,
                                                                        caption))
                if role == 'page tab':
                    try:  # a tab Qt does not draw has no place on screen
                        e = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                        hidden = e.width <= 0 or e.height <= 0
                    except Exception:
                        hidden = True
                    if hidden:
                        self.fault('hidden tabs announced', (item, role, name),
                                   '%s on %s' % (label(a), place))
                if role in ('label', 'notification'):
                    try:
                        shown = a.queryText().getText(0, -1).strip()
                    except Exception:
                        shown = ''
                    if shown and '\n' not in shown and name.strip() and shown not in name and \
                            name.strip() not in shown:
                        self.fault('labels that read other than they show', key,
                                   '%s on %s shows %r' % (label(a), place, shown))
                    elif focusable and name.strip() and labelled_by(a) == name.strip():
                        self.fault('labels that read other than they show', key,
                                   '%s on %s reads only its caption' % (label(a), place))
            except Exception as e:
                print('  (skipped an object: %s)' % e)
        if setup_page:
            page = find(self.app, setup_page, 'filler') or find(self.app, setup_page, 'panel')
            for a in walk(page) if page else ():
                try:
                    role = a.getRoleName()
                    if role not in CONTROL_ROLES or not state(a, pyatspi.STATE_FOCUSABLE):
                        continue
                    if not (a.description or '').strip():
                        self.fault('Setup controls without description',
                                   (role, a.name, where_of(a)), '%s on %s' % (label(a), place))
                except Exception:
                    pass

    def tabs(self):
        """The page tabs now showing in the hosted page (not the navigation bar)."""
        found = []
        for a in walk(self.app):
            try:
                if a.getRoleName() == 'page tab list':
                    for i in range(a.childCount):
                        t = a.getChildAtIndex(i)
                        e = t.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                        if e.width > 0 and e.height > 0:
                            found.append(t.name)
            except Exception:
                pass
        return found

    def visit(self, panel, item):
        open_item(self.app, panel, item)
        setup = item if panel == 'Setup' else None
        tabs = self.tabs()
        self.survey(item, item, setup)
        seen = set(tabs)
        for tab in tabs[1:]:
            t = find(self.app, tab, 'page tab')
            if t is None:
                continue
            click(t)
            self.survey(item, '%s / %s' % (item, tab), setup)
            # Tabs within the tab (the Loans page's extras and rates), each in turn.
            inner = [x for x in self.tabs() if x not in seen]
            seen.update(inner)
            for sub in inner[1:]:
                s = find(self.app, sub, 'page tab')
                if s is None:
                    continue
                click(s)
                print('  and %s / %s' % (tab, sub))
                self.survey(item, '%s / %s / %s' % (item, tab, sub), setup)
            if inner:
                s = find(self.app, inner[0], 'page tab')
                if s is not None:
                    click(s)
        if tabs:
            t = find(self.app, tabs[0], 'page tab')
            if t is not None:
                click(t)

    def announced(self, where, action, words):
        """Whether the bus tells of a message holding `words` after `action`: a notification
        that shows or is renamed, as a screen reader hears it."""
        heard = []

        def listen(event):
            try:
                if event.source.getRoleName() in ('notification', 'alert'):
                    heard.append(event.source.name or '')
            except Exception:
                pass

        pyatspi.Registry.registerEventListener(listen, 'object:state-changed:showing',
                                               'object:property-change:accessible-name')
        try:
            action()
            context = GLib.MainContext.default()
            end = time.time() + 4
            while time.time() < end and not any(words in h for h in heard):
                while context.pending():
                    context.iteration(False)
                time.sleep(0.05)
        finally:
            pyatspi.Registry.deregisterEventListener(listen, 'object:state-changed:showing',
                                                     'object:property-change:accessible-name')
        if not any(words in h for h in heard):
            self.fault('messages not announced', where, '%s: nothing said of %r' % (where, words))

    def messages(self):
        open_item(self.app, 'Setup', 'Updates')
        button = find(self.app, 'Check Website', 'push button')
        if button is None:
            self.fault('messages not announced', 'Updates', 'Updates: no "Check Website"')
        else:
            self.announced('the update check on Updates', lambda: toggle(button),
                           'Could not check')
        open_item(self.app, 'Other Calculations', 'Cash Flows')
        grid = find(self.app, 'Cash Flows', 'table')

        def type_bad_amount():
            cell = grid.queryTable().getAccessibleAt(1, 0)
            click(cell)
            sh(['xdotool', 'key', 'F2', 'ctrl+a'])
            sh(['xdotool', 'type', '--delay', '40', 'abc'])
            sh(['xdotool', 'key', 'Return'])

        if grid is None:
            self.fault('messages not announced', 'Cash Flows', 'Cash Flows: no grid')
        else:
            self.announced('a refused row on Cash Flows', type_bad_amount, 'cannot be read')

    def report(self):
        total = 0
        for kind, found in self.faults.items():
            print('%-48s %d' % (kind + ':', len(found)))
            for text in found.values():
                print('    ' + text)
            total += len(found)
        print('%-48s %d' % ('total:', total))
        return total


def main():
    if len(sys.argv) != 2:
        sys.exit('usage: walk.py PATH/TO/numora')
    start_bus()
    proc, app = start_program(os.path.abspath(sys.argv[1]))
    try:
        w = Walk(app)
        for panel, item in nav_items(app):
            if item == 'Help':  # opens the help window, not a page
                continue
            print('visiting %s / %s' % (panel, item), flush=True)
            w.visit(panel, item)
        w.messages()
        sys.exit(1 if w.report() else 0)
    finally:
        stop(proc)


if __name__ == '__main__':
    main()
