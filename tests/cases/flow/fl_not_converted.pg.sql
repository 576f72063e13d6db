CREATE OR REPLACE PROCEDURE fl_not_converted ( va INT) AS $$
BEGIN
  IF va = 1 THEN
    /* DBCC FREEPROCCACHE */ RAISE EXCEPTION 'not converted: DBCC FREEPROCCACHE';
  END IF;
  /* again: */
  PERFORM pg_sleep_for('00:00:00.01'::interval);
  INSERT INTO fl_nc_log (msg) VALUES ('slept');
  IF va = 2 THEN /* GOTO again */ RAISE EXCEPTION 'not converted: GOTO again';
  END IF;
END;
$$ LANGUAGE plpgsql;
