CREATE OR REPLACE PROCEDURE tr_unpaired ( vflag INT) AS $$
BEGIN
  INSERT INTO tr_up (note) VALUES ('kept');
  IF vflag = 1 THEN
    /* ROLLBACK TRAN */ RAISE EXCEPTION 'not converted: ROLLBACK at line 5, which PL/pgSQL cannot limit to its transaction''s work';
  END IF;
END;
$$ LANGUAGE plpgsql;
