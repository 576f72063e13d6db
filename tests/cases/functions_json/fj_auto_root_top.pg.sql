CREATE OR REPLACE PROCEDURE fj_search_customers (
vsearch VARCHAR(100),
vmax_rows INT, INOUT cur refcursor DEFAULT NULL)
AS $$
BEGIN
  vsearch := CAST(vsearch AS VARCHAR(100));
    OPEN cur FOR SELECT 
           json_strip_nulls(json_build_object('Customers', (SELECT for_json_auto(json_agg(json_rows.json_row ORDER BY json_rows.json_row_number), ARRAY[1, 1, 2, 1, 3], ARRAY['ct', 'p']) FROM (SELECT json_build_object('customer_id', c.customer_id,
           'customer_name', c.customer_name,
           'city_name', ct.city_name,
           'phone', c.phone,
           'contact_name', p.full_name) AS json_row, row_number() OVER (ORDER BY c.customer_name NULLS FIRST) AS json_row_number
    FROM fj_auto_customers AS c
    INNER JOIN fj_auto_cities AS ct
    ON c.city_id = ct.city_id
    LEFT OUTER JOIN fj_auto_people AS p
    ON c.contact_id = p.person_id
    WHERE c.customer_name SIMILAR TO like_pattern('%' || vsearch || '%')
    ORDER BY c.customer_name NULLS FIRST LIMIT vmax_rows) AS json_rows)));
END;
$$ LANGUAGE plpgsql;
