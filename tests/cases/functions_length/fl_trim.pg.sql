CREATE OR REPLACE PROCEDURE fl_trim() AS $$
BEGIN
  UPDATE fl_names SET tag = LTRIM(fname) || RTRIM(lname);
END;
$$ LANGUAGE plpgsql;
