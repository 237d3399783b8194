"""Headless Chromium for the tests that look at a page in a real browser."""
import shutil
import subprocess


def find_chromium():
    """The browser's path, or None where it is not installed."""
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def chromium(browser, profile, *args, file_access=False):
    """One run of the browser in PROFILE; file_access lets a page read the
    files beside it."""
    cmd = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
           "--disable-extensions", *(["--allow-file-access-from-files"] if file_access else []),
           "--user-data-dir=" + profile, *args]
    return subprocess.run(cmd, capture_output=True, timeout=180, check=True)
