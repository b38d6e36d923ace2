-- StatusDlg: the state behind the status window. What the window shows is
-- read by the GUI driver in the engine tests.
check{"StatusDlg.IsCancelled", {}, {false}, 1407}
check{"StatusDlg.GetAutoSize", {}, {true}, 0}
check{"StatusDlg.GetMeterPos", {}, {-1}, 1407}

check{"StatusDlg.Show", {0, true}, {}, 0}
check{"StatusDlg.IsCancelled", {}, {true}, 0}
check{"StatusDlg.GetAutoSize", {}, {false}, 0}
check{"StatusDlg.GetMeterPos", {}, {0}, 0}
check{"StatusDlg.SetMeterRange", {0, 200}, {}, 0}
check{"StatusDlg.SetMeterPos", {150}, {}, 0}
check{"StatusDlg.GetMeterPos", {}, {150}, 0}
check{"StatusDlg.SetMeterPos", {150.9}, {}, 0}
check{"StatusDlg.GetMeterPos", {}, {150}, 0}
check{"StatusDlg.SetCancelled", {false}, {}, 0}
check{"StatusDlg.IsCancelled", {}, {false}, 0}
check{"StatusDlg.SetAutoSize", {true}, {}, 0}
check{"StatusDlg.GetAutoSize", {}, {true}, 0}
check{"StatusDlg.SetTitle", {"Title"}, {}, 0}
check{"StatusDlg.SetMessage", {"one\r\ntwo\r\nthree"}, {}, 0}
check{"StatusDlg.SetStatusText", {12}, {}, 0}
check{"StatusDlg.ShowCancelButton", {}, {}, 0}
check{"StatusDlg.ShowCancelButton", {false}, {}, 0}
check{"StatusDlg.ShowProgressMeter", {false}, {}, 0}
check{"StatusDlg.ShowProgressMeter", {}, {}, 0}
check{"StatusDlg.Show", {-1}, {}, 0}
check{"StatusDlg.Show", {1e300}, {}, 0}

-- Values beyond the meter's 16 bits are held at its ends; NaN is 0.
check{"StatusDlg.SetMeterRange", {-5, 1e12}, {}, 0}
check{"StatusDlg.SetMeterPos", {1e12}, {}, 0}
check{"StatusDlg.GetMeterPos", {}, {65535}, 0}
check{"StatusDlg.SetMeterPos", {0/0}, {}, 0}
check{"StatusDlg.GetMeterPos", {}, {0}, 0}

-- Numbers that are no number are 0; a style that is none shows no icon.
for _, v in notNumbers() do
    check{"StatusDlg.SetMeterRange", {0, 100}, {}, 0}
    check{"StatusDlg.SetMeterPos", {50}, {}, 0}
    check{"StatusDlg.SetMeterPos", {v, n = 1}, {}, 0}
    check{"StatusDlg.GetMeterPos", {}, {0}, 0}
    check{"StatusDlg.SetMeterRange", {v, v, n = 2}, {}, 0}
    check{"StatusDlg.Show", {v, n = 1}, {}, 0}
end

check{"StatusDlg.SetMeterRange", {1}, error = "2 arguments required."}
check{"StatusDlg.SetTitle", {{}}, error = "Argument 1 must be of type string."}
check{"StatusDlg.SetMessage", {}, error = "1 arguments required."}
check{"StatusDlg.SetCancelled", {1}, error = "Argument 1 must be of type boolean."}
check{"StatusDlg.Show", {0, "yes"}, error = "Argument 2 must be of type boolean."}
check{"StatusDlg.ShowCancelButton", {true, {}}, error = "Argument 2 must be of type string."}

-- Hiding destroys the window; the next one starts from the defaults.
check{"StatusDlg.Hide", {}, {}, 0}
check{"StatusDlg.IsCancelled", {}, {false}, 1407}
check{"StatusDlg.GetAutoSize", {}, {true}, 0}
check{"StatusDlg.Hide", {}, {}, 0}
check{"StatusDlg.SetStatusText", {"s"}, {}, 0}
check{"StatusDlg.GetAutoSize", {}, {false}, 0}
check{"StatusDlg.IsCancelled", {}, {false}, 0}
check{"StatusDlg.Hide", {}, {}, 0}
