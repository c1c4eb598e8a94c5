"""Prints, one a line, the name and the description of every radio button of the application
named on the command line, as a screen reader finds them over AT-SPI. Waits up to twenty
seconds for the application to offer its four buttons."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def radio_buttons(node):
    found = []
    if node.get_role() == Atspi.Role.RADIO_BUTTON:
        found.append(node)
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            found.extend(radio_buttons(child))
    return found


def main():
    application_name = sys.argv[1]
    deadline = time.monotonic() + 20
    while True:
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and application.get_name() == application_name:
                buttons = radio_buttons(application)
                if buttons:
                    for button in buttons:
                        print(f"{button.get_name()}\t{button.get_description()}")
                    return 0
        if time.monotonic() > deadline:
            print(f"no radio buttons of {application_name!r} over AT-SPI", file=sys.stderr)
            return 1
        time.sleep(0.2)


sys.exit(main())
