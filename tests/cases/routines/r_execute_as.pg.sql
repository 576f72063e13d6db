CREATE OR REPLACE PROCEDURE r_execute_as ( va INT) AS $$ BEGIN va := 1; END;
$$ LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp;