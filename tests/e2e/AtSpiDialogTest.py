#!/usr/bin/python3
"""The host's password dialog as a screen reader meets it on AT-SPI.

Runs inside a private session bus (dbus-run-session) on a private display: turns assistive
technologies on, starts the host, reads the dialog's tree through pyatspi (roles, names, the
password texts' content not readable), types into the fields, presses 确定 through its action and
checks the stored change, the focus events and the announced message box. Prints the trees.
Environment: PE_HOST (the host program), PE_DEMO_SQL (the demo database's SQL).
"""
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

import dbus
import pyatspi
from gi.repository import GLib

PASSWORD = "Pw-7391x"
ANSWER = "xiaoxue"
events = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds, until=lambda: False):
    """Delivers events for up to `seconds`; returns what `until` returned last."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        found = until()
        if found:
            return found
        time.sleep(0.05)
    return until()


def on_event(event):
    try:
        source = event.source
        events.append((event.type, source.getRoleName(), source.name))
    except Exception as error:  # an object gone before its event was read
        events.append((event.type, "?", str(error)))


def turn_accessibility_on():
    bus = dbus.SessionBus()
    status = bus.get_object("org.a11y.Bus", "/org/a11y/bus")
    dbus.Interface(status, "org.freedesktop.DBus.Properties").Set("org.a11y.Status", "IsEnabled", True)


def tree_text(obj, depth=0):
    states = sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())
    line = "  " * depth + "[%s | %s] %s" % (obj.getRoleName(), obj.name, " ".join(states))
    if obj.description:
        line += " (%s)" % obj.description
    lines = [line]
    for child in obj:
        lines.extend(tree_text(child, depth + 1))
    return lines


def find(obj, role, name):
    if obj.getRoleName() == role and obj.name == name:
        return obj
    for child in obj:
        found = find(child, role, name)
        if found:
            return found
    return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name and app.childCount > 0:
            return app
    return None


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def main():
    turn_accessibility_on()
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused", "window:create")

    work = tempfile.mkdtemp()
    database = os.path.join(work, "demo.db")
    with open(os.environ["PE_DEMO_SQL"], encoding="utf-8") as sql:
        connection = sqlite3.connect(database)
        connection.executescript(sql.read())
        connection.commit()
        connection.close()

    host = subprocess.Popen([os.environ["PE_HOST"], "--db", database, "--user", "lina", "--once"])
    try:
        app = pump(20, lambda: application("passwordedit-host"))
        if not app:
            fail("the host never appeared on the accessibility bus")
        dialog = pump(10, lambda: find(app, "dialog", "密码修改"))
        if not dialog:
            fail("no dialog 密码修改 in:\n" + "\n".join(tree_text(app)))
        pump(1)

        xdotool("type", "--delay", "60", PASSWORD)
        xdotool("key", "Tab")
        xdotool("type", "--delay", "60", PASSWORD)
        xdotool("key", "Tab")
        xdotool("type", "--delay", "60", ANSWER)
        xdotool("key", "Tab", "Down", "Down")
        pump(1)
        print("The dialog as pyatspi reads it:")
        print("\n".join(tree_text(app)))

        for name in ("输入新密码：", "确认新密码："):
            field = find(dialog, "password text", name)
            if not field:
                fail("no password text " + name)
            text = field.queryText()
            if text.characterCount != len(PASSWORD) or text.getText(0, -1) != "*" * len(PASSWORD):
                fail("%s reads %r (%d characters)" % (name, text.getText(0, -1), text.characterCount))
        answer = find(dialog, "text", "密码提示答案：")
        if not answer or answer.queryText().getText(0, -1) != ANSWER:
            fail("the answer field does not read %r" % ANSWER)
        combo = find(dialog, "combo box", "密码提示问题：")
        if not combo or combo.querySelection().getSelectedChild(0).name != "您的第一所学校的名称？":
            fail("the question list does not show the picked question")
        for role, name in (("push button", "确定"), ("push button", "取消"), ("push button", "关闭")):
            if not find(dialog, role, name):
                fail("no %s %s" % (role, name))

        find(dialog, "push button", "确定").queryAction().doAction(0)
        alert = pump(10, lambda: find(app, "alert", "信息提示"))
        if not alert:
            fail("no message box after 确定:\n" + "\n".join(tree_text(app)))
        pump(1)
        print("The message box:")
        print("\n".join(tree_text(alert)))
        if alert.description != "密码修改成功!":
            fail("the message box reads %r" % alert.description)
        find(alert, "push button", "确定(Y)").queryAction().doAction(0)
        host.wait(timeout=15)
    finally:
        if host.poll() is None:
            host.kill()
            host.wait()

    print("Events:")
    for event in events:
        print("  %s %s %s" % event)
    for expected in (("object:state-changed:focused", "password text", "输入新密码："),
                     ("object:state-changed:focused", "password text", "确认新密码："),
                     ("window:create", "alert", "信息提示")):
        if expected not in events:
            fail("no event %s" % (expected,))

    connection = sqlite3.connect(database)
    stored = connection.execute("SELECT S014002, S014009 FROM S014 WHERE S014001 = 'lina'").fetchone()
    connection.close()
    if stored[0] == "###@@@&&&" or stored[1] != ANSWER:
        fail("the change was not stored: %r" % (stored,))
    print("PASS")


if __name__ == "__main__":
    main()
