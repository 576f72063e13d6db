CREATE OR REPLACE PROCEDURE fl_case() AS $$
BEGIN
  UPDATE fl_people SET code = UPPER(TRIM(fname)) || LOWER(lname);
END;
$$ LANGUAGE plpgsql;
