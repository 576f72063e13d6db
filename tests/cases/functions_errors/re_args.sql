-- note: RAISERROR placeholders become % with the arguments after the state; widths and precisions as SQL Server writes them, a missing argument as (null); a variable or number message goes through '%'.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS re_seen;
-- fixture: CREATE TABLE re_seen (id SERIAL, msg VARCHAR(200));
-- call: SET client_min_messages = warning;
-- call: DO $$ BEGIN CALL re_args(7, 'Ann', 1); EXCEPTION WHEN OTHERS THEN INSERT INTO re_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_args(7, 'Ann', 2); EXCEPTION WHEN OTHERS THEN INSERT INTO re_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_args(7, 'Ann', 3); EXCEPTION WHEN OTHERS THEN INSERT INTO re_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_args(7, 'Ann', 4); EXCEPTION WHEN OTHERS THEN INSERT INTO re_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_args(7, 'Ann', 5); EXCEPTION WHEN OTHERS THEN INSERT INTO re_seen (msg) VALUES (SQLERRM); END $$;
-- call: CALL re_args(7, 'Ann', 0);
-- call: SELECT msg FROM re_seen ORDER BY id;
-- result: Order 7 of Ann failed
-- result: 50001
-- result: Order    An by Ann       : 7 items
-- result: Progress of Ann
-- result: Ann has (null)
-- result: done
CREATE PROCEDURE re_args @id INT, @who VARCHAR(20), @k INT AS
BEGIN
  DECLARE @msg VARCHAR(100)
  SET @msg = 'Progress of ' + @who
  RAISERROR(@msg, 10, 1) WITH NOWAIT;
  RAISERROR('Step %I64d of %s (100%%)', 0, 1, @id, @who) WITH NOWAIT
  IF @k = 1
    RAISERROR('Order %d of %s failed', 16, 1, @id, @who);
  IF @k = 2
    RAISERROR(50001, 16, 1);
  IF @k = 3
    RAISERROR(N'Order %5.2s by %-10s: %i items',
              16, 1,
              @who, @who, @id)
  IF @k = 4 RAISERROR(@msg, 16, 1)
  IF @k = 5 RAISERROR('%s has %s', 16, 1, @who)
  INSERT INTO re_seen (msg) VALUES ('done')
END
