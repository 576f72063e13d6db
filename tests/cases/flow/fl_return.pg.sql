CREATE OR REPLACE PROCEDURE fl_return ( va INT) AS $$
BEGIN
  IF va IS NULL THEN
    RETURN;
  END IF;
  IF va = 0 THEN RETURN;
  END IF;
  va := va + 1;
  RETURN;
END;
$$ LANGUAGE plpgsql;
