// Keeps the test-support archive non-empty before its helpers exist.
