-- note: RAISERROR writes its placeholders as SQL Server does: a "%%" after a placeholder, hexadecimal and octal, widths, zero padding, missing arguments, a format in a variable and a severity in a variable.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS re_fmt_seen;
-- fixture: CREATE TABLE re_fmt_seen (id SERIAL, msg VARCHAR(200));
-- call: SET client_min_messages = warning;
-- call: DO $$ BEGIN CALL re_format(50, 1, 16); EXCEPTION WHEN OTHERS THEN INSERT INTO re_fmt_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_format(50, 2, 16); EXCEPTION WHEN OTHERS THEN INSERT INTO re_fmt_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_format(50, 3, 16); EXCEPTION WHEN OTHERS THEN INSERT INTO re_fmt_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_format(50, 4, 16); EXCEPTION WHEN OTHERS THEN INSERT INTO re_fmt_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_format(50, 5, 16); EXCEPTION WHEN OTHERS THEN INSERT INTO re_fmt_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_format(50, 6, 16); EXCEPTION WHEN OTHERS THEN INSERT INTO re_fmt_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_format(50, 7, 16); EXCEPTION WHEN OTHERS THEN INSERT INTO re_fmt_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_format(50, 7, 10); EXCEPTION WHEN OTHERS THEN INSERT INTO re_fmt_seen (msg) VALUES (SQLERRM); END $$;
-- call: SELECT msg FROM re_fmt_seen ORDER BY id;
-- result: Progress: 50%
-- result: Code 32 / FF / 10
-- result: Order 50 failed
-- result: [   50] [ab  ] [xy]
-- result: [00050] [+50]
-- result: Ann has (null)
-- result: Severity 16
-- result: done
CREATE PROCEDURE re_format @n INT, @k INT, @sev INT AS
BEGIN
  DECLARE @fmt VARCHAR(100)
  SET @fmt = 'Order %d failed'
  IF @k = 1 RAISERROR('Progress: %d%%', 16, 1, @n)
  IF @k = 2 RAISERROR('Code %x / %X / %o', 16, 1, @n, 255, 8)
  IF @k = 3 RAISERROR(@fmt, 16, 1, @n)
  IF @k = 4 RAISERROR('[%5d] [%-4s] [%.2s]', 16, 1, @n, 'ab', 'xyz')
  IF @k = 5 RAISERROR('[%05d] [%+d]', 16, 1, @n, @n)
  IF @k = 6 RAISERROR('%s has %s', 16, 1, 'Ann')
  IF @k = 7 RAISERROR('Severity %d', @sev, 1, @sev) WITH NOWAIT
  INSERT INTO re_fmt_seen (msg) VALUES ('done')
END
