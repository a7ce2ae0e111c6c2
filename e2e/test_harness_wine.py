"""The harness's registry tools: parsing reg's output, and a round trip through Wine."""

import unittest

import harness

LISTING = ("\r\nHKEY_CURRENT_USER\\Software\\Glimmerbox\\Lakes\r\n"
           "    Seconds    REG_DWORD    0x8\r\n"
           "    Effect    REG_SZ    \x01\x02with  two   spaces\r\n"
           "    Empty    REG_SZ    \r\n"
           "    (Default)    REG_SZ    standard\r\n"
           "\r\nHKEY_CURRENT_USER\\Software\\Glimmerbox\\Lakes\\Sub\r\n"
           "    Seconds    REG_DWORD    0x1\r\n\r\n")


class RegListingTest(unittest.TestCase):
    def test_reads_names_types_and_data_of_the_first_key_only(self):
        self.assertEqual(harness.parse_reg_listing(LISTING), {
            "seconds": ("REG_DWORD", "0x8"),
            "effect": ("REG_SZ", "\x01\x02with  two   spaces"),
            "empty": ("REG_SZ", ""),
            "(default)": ("REG_SZ", "standard"),
        })

    def test_error_text_holds_no_values(self):
        self.assertEqual(harness.parse_reg_listing("ERROR: The system was unable to find the specified registry key or value.\r\n"), {})


class RegistryRoundTripTest(harness.WineTestCase):
    KEY = r"HKCU\Software\GlimmerHarnessCheck"

    def tearDown(self):
        self.session.reg_delete(self.KEY)

    def test_values_written_are_read_back(self):
        self.session.reg_add(self.KEY, "Text", "two  words")
        self.session.reg_add(self.KEY, "Number", 12)
        self.assertEqual(self.session.reg_query(self.KEY, "Text"), "two  words")
        self.assertEqual(self.session.reg_query(self.KEY, "Number"), "0xc")
        self.assertIsNone(self.session.reg_query(self.KEY, "Missing"))
        self.assertEqual(set(self.session.reg_values(self.KEY)), {"text", "number"})

    def test_prefix_is_set_up_for_the_cases(self):
        self.assertEqual(self.session.reg_query(r"HKCU\Software\Wine\X11 Driver", "Managed"), "N")
        self.assertTrue(any(self.session.prefix_path(r"C:\windows\Fonts").glob("*.ttf")))


if __name__ == "__main__":
    unittest.main()
