CREATE OR REPLACE PROCEDURE fl_return ( va INT, INOUT return_status INT DEFAULT 0) AS $$
BEGIN
  return_status := 0;
  IF va IS NULL THEN
    return_status := -1; RETURN;
  END IF;
  IF va = 0 THEN RETURN;
  END IF;
  va := va + 1;
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
